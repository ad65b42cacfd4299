// The export's walk: header, assets and breakdowns, asset kinds.
#include "depreciation.h"

#include <cstring>
#include <new>

#include <linkframework/core_objects.h>
#include <mfc/stop_request.h>
#include <win32/memory.h>

#include "log_messages.h"

namespace fixedasset {

namespace {

// Breakdowns 0 to 100 of a lump-sum asset are passed on.
constexpr int32_t kBreakdownLimit = 101;

// A result of the core that ends the export: a refusal, not the end of data.
bool Refused(int32_t result)
{
    // Zero is success, and a positive result (such as 5000) only ends a walk. Only a negative
    // result fails the export.
    return result < 0;
}

}  // namespace

ClDepreciation::ClDepreciation() = default;

ClDepreciation::~ClDepreciation()
{
    // The rule is finished and freed only if PrepareRule made it.
    if (rule_ != nullptr) {
        rule_->MoveFinish();
        delete rule_;
    }
}

ClRuleGenkashokyaku* ClDepreciation::MakeRule()
{
    // The nothrow form turns an allocation failure into null, which PrepareRule reports as a
    // failed export rather than an exception.
    return new (std::nothrow) ClRuleGenkashokyaku();
}

bool ClDepreciation::PrepareRule()
{
    // The rule is made and attached once; WriteAssetKinds reuses the one WriteAssets made.
    if (rule_ == nullptr) {
        rule_ = MakeRule();
        if (rule_ == nullptr) {
            edit_.MarkFailed();
            return false;
        }
        core::Attach(*rule_);
    }
    return true;
}

int ClDepreciation::WriteHeader(const StDATAINFO& dataSet)
{
    // A failed open only marks the export failed. The header is still attempted, and Commit
    // reports the failure.
    edit_.OpenFile(kLogFile, outputPath);
    edit_.OpenFile(kAssetFile, outputPath);
    edit_.WriteHeaderLines(dataSet);
    return 1;
}

int ClDepreciation::WriteAssets(const StDATAINFO& dataSet)
{
    if (!PrepareRule()) return 0;
    int32_t count = 0;
    // Either refusal marks the export failed, and the loop's Failed() check then writes no asset.
    if (Refused(rule_->MoveReady(nullptr, 0, 0)) || Refused(rule_->GetCount(&count))) edit_.MarkFailed();
    edit_.ExpectCodes(count);
    StKOTEISHISANINFO asset;
    StKOTEINENINFO year;
    StKOTEITSUKIINFO month;
    // Zeroed once and passed unchanged to rows of assets that are not lump-sum.
    StIKKATSUINFO breakdown{};
    for (int32_t index = 0; index < count && !edit_.Failed(); ++index) {
        if (layer::StopRequested()) {
            edit_.MarkFailed();
            break;
        }
        // Cleared each time, so fields the core leaves unset do not carry over from the previous
        // asset.
        asset = StKOTEISHISANINFO{};
        year = StKOTEINENINFO{};
        month = StKOTEITSUKIINFO{};
        int32_t moved = rule_->Move(index, &asset, &year, &month);
        if (Refused(moved)) edit_.MarkFailed();
        // Any nonzero result ends the walk: quietly for end of data, after marking failure for a
        // refusal.
        if (moved != 0) break;
        if (asset.method == kMethodLumpSum) {
            if (!WriteBreakdowns(asset, year, month, dataSet)) edit_.MarkFailed();
        } else {
            edit_.WriteAssetRow(asset, year, month, breakdown, dataSet);
        }
    }
    // Both files are closed even after a failure; a close that fails also fails the export.
    edit_.CloseFile(kAssetFile);
    edit_.CloseFile(kLogFile);
    return 1;
}

bool ClDepreciation::WriteBreakdowns(const StKOTEISHISANINFO& asset, const StKOTEINENINFO& year,
                                     const StKOTEITSUKIINFO& month, const StDATAINFO& dataSet)
{
    // asset is const, so its id is copied into a local buffer that can be passed as a plain
    // pointer.
    uint8_t id[sizeof asset.assetId];
    std::memcpy(id, asset.assetId, sizeof id);
    int32_t count = 0;
    if (Refused(rule_->MoveReadyIkkatsu(id)) || Refused(rule_->GetIkkatsuCount(&count))) return false;
    // Remembered so the warning below is skipped when this asset's own rows already gave it.
    const int32_t warnedBefore = edit_.BreakdownLimitWarnings();
    bool walked = true;
    StIKKATSUINFO breakdown;
    // With 150 breakdowns, indexes 0 to 100 give 101 rows, and the other 49 are skipped.
    for (int32_t index = 0; index < count && index < kBreakdownLimit; ++index) {
        breakdown = StIKKATSUINFO{};
        int32_t moved = rule_->MoveIkkatsu(index, &breakdown);
        if (Refused(moved)) walked = false;
        if (moved != 0) break;
        edit_.WriteAssetRow(asset, year, month, breakdown, dataSet);
    }
    // The breakdowns past the limit are not written; the user hears of it once.
    if (walked && count > kBreakdownLimit && edit_.BreakdownLimitWarnings() == warnedBefore)
        edit_.WriteLog(kBreakdownLimitWarning);
    // Reached after every begun walk, even a refused one; a refusal at the start returns above
    // without it.
    rule_->MoveFinishIkkatsu();
    return walked;
}

int ClDepreciation::WriteAssetKinds(const StDATAINFO& dataSet)
{
    // The kind file is opened before the rule is prepared. If the rule cannot be made, Commit
    // closes the file and fails.
    edit_.OpenFile(kKindFile, outputPath);
    edit_.WriteAssetKindHeader(dataSet);
    if (!PrepareRule()) return 0;
    StSHISANKUBUNINFO* kinds = nullptr;
    int32_t count = 0;
    if (Refused(rule_->LoadShisanKubunInfo(&kinds, &count))) edit_.MarkFailed();
    // After a refusal, kinds may still be null, so the loop checks it.
    for (int32_t index = 0; kinds != nullptr && index < count; ++index) edit_.WriteAssetKindRow(kinds[index]);
    edit_.CloseFile(kKindFile);
    // The core's array is freed with CoTaskMemFree, which accepts null.
    CoTaskMemFree(kinds);
    return 1;
}

BOOL ClDepreciation::Commit()
{
    // A stop asked for after the walk still fails the commit, so the earlier files stay as they
    // were.
    if (layer::StopRequested()) edit_.MarkFailed();
    return edit_.Commit();
}

}  // namespace fixedasset
