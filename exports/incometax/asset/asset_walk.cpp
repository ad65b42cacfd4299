// The walk over the fixed assets of the selected data set and the filters
// that keep those of the schedule.
#include <cstring>
#include <new>

#include <linkframework/core_objects.h>
#include <linkframework/progress_calls.h>
#include <mfc/stop_request.h>

#include "list_of_items.h"

namespace incometax::asset {

namespace {

constexpr int32_t kNothingMore = 5000;
// The amount included in expenses, 0 to 99,999,999,999 yen in 1/10000.
constexpr int64_t kMaxExpensed = 99'999'999'999LL * 10000;
constexpr int32_t kNonDepreciable = 11;

bool IsDisposal(int16_t decreaseKind)
{
    return decreaseKind == 4 || decreaseKind == 5;
}

// The income categories (1 general, 2 real estate, 3 farm) a kind of the
// conditions dialog exports.
bool KindTakes(int16_t kind, int16_t category)
{
    switch (kind) {
        case 1:
            return category == 1;
        case 2:
            return category == 2;
        case 3:
            return category != 3;
        case 4:
            return category == 3;
        case 5:
            return category != 2;
        case 6:
            return category != 1;
        default:
            return true;
    }
}

}  // namespace

ClaListofItems::~ClaListofItems()
{
    if (rule_ == nullptr) return;
    rule_->MoveFinish();
    delete rule_;
}

bool ClaListofItems::IsRetained(const StKOTEISHISANINFO& asset, const StKOTEINENINFO& year,
                                const StDATAINFO& dataSet, int16_t kind)
{
    if (year.expensed < 0 || year.expensed > kMaxExpensed) return false;
    // A data set of one category exports all its assets whatever the kind.
    if (dataSet.businessForm != 1 && dataSet.businessForm != 2 && !KindTakes(kind, asset.incomeCategory))
        return false;
    if (asset.kindCode == kNonDepreciable) return false;
    int32_t periodStart = dataSet.fiscalFirstDay;
    if (IsDisposal(asset.decreaseKind) && asset.disposalDate < periodStart) return false;
    if (asset.method == kMethodSmallAmount && asset.acquisitionDate < periodStart) return false;
    return true;
}

int ClaListofItems::CollectAssets(AssetList& list, const StDATAINFO& dataSet, int16_t kind)
{
    ClearAssetList(list);
    if (rule_ == nullptr) rule_ = new (std::nothrow) ClRuleGenkashokyaku();
    if (rule_ == nullptr) return 0;
    rule_->AttachSetMgr(core::SetManager());
    rule_->SetCurDataID(dataSet.dataId);
    rule_->AttachOptLink(core::OptionLink());

    auto release = [this] {
        rule_->MoveFinish();
        delete rule_;
        rule_ = nullptr;
    };
    auto fail = [&] {
        release();
        ClearAssetList(list);
        return 0;
    };

    rule_->MoveFinish();
    int32_t count = 0;
    int32_t result = rule_->MoveReady(nullptr, 0, 0);
    if (result == 0) result = rule_->GetCount(&count);
    if (result != 0) {
        if (result != kNothingMore) return fail();
        release();
        return 1;
    }

    try {
        list.reserve(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        return fail();
    }
    StKOTEISHISANINFO asset;
    StKOTEINENINFO year;
    StKOTEITSUKIINFO month;
    for (int32_t index = 0; index < count; ++index) {
        // A stop asked for between assets ends the walk as failed.
        if (layer::StopRequested()) return fail();
        Pulse(progress);
        asset = {};
        year = {};
        month = {};
        result = rule_->Move(index, &asset, &year, &month);
        if (result == kNothingMore) break;
        if (result != 0) return fail();
        if (!IsRetained(asset, year, dataSet, kind)) continue;
        // Within the room reserved for the count: no allocation here.
        StSISANDATA& record = list.emplace_back();
        record.asset = asset;
        std::memcpy(record.year, &year, sizeof record.year);
    }
    release();
    return 1;
}

}  // namespace incometax::asset
