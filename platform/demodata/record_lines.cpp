// Description lines that carry records stored as entered: fixed assets,
// their year records and breakdowns, asset kinds and options, and saved
// values.
#include <ledgerheart/statement_records.h>
#include <ledgerheart/tax_records.h>

#include <set>

#include "demodata_private.h"

namespace demodata::detail {

namespace {

// Sizes of the zero-filled records each line starts from before its fields are applied.
constexpr size_t kAssetRecord = 554, kAssetYearRecord = 960, kBreakdownRecord = 256, kAssetKindRecord = 128,
                 kAssetOptionRecord = 32;

// The asset code, the first positional word of the asset lines.
std::string AssetCode(const Line& line, const std::vector<const Token*>& positional)
{
    // The code is converted by ToSjis within 15 bytes, the same way for defining and referring
    // lines, so the two compare equal.
    return ToSjis(line.number, Need(line, positional, 0, "the asset code").value, 15);
}

// The id of the asset whose code the line names (the latest of that code).
const std::string& AssetIdOf(const Line& line, const std::vector<const Token*>& positional,
                             const DataSet& dataSet)
{
    std::string code = AssetCode(line, positional);
    // Searched from the newest asset, so when two assets share a code the later one's id is used.
    // The reference points into dataSet.assets, and callers copy it at once, before the vector can
    // grow.
    for (auto it = dataSet.assets.rbegin(); it != dataSet.assets.rend(); ++it)
        if (it->assetCode == code) return it->assetId;
    Fail(line.number, "asset " + code + " is not defined (define the asset before its records)");
}

// What a saved kind accepts: the allowed sub numbers and how errors list them, whether it takes
// text= instead of sized bytes, a required size (0 means any), and the row size a list buffer must
// be a multiple of.
struct SavedKind {
    const char* name;
    std::set<int64_t> subs;
    const char* subText;
    bool text;
    int64_t fixedSize;
    int64_t listSub;  // the buffer that holds a variable list, 0 = none
    size_t listRow;
};

const SavedKind* FindSavedKind(const std::string& name)
{
    static const SavedKind kinds[] = {
        {"taxsave", {0}, "sub 0", false, static_cast<int64_t>(ledgerheart::kSaveTaxInfoSize), 0, 0},
        {"kessansho", {0, 100, 1000}, "0, 100 or 1000", true, 0, 0, 0},
        {"ippan", {1, 2, 3, 4, 5, 6, 7}, "buffers 1-7", false, 0, 0, 0},
        {"fudousan", {1, 2, 3, 4, 5, 6, 7, 8}, "buffers 1-8", false, 0, 2, ledgerheart::kRentalRowSize},
        {"nougyou",
         {1, 2, 3, 4, 5, 6, 7, 8, 9},
         "buffers 1-9",
         false,
         0,
         8,
         ledgerheart::kRaisingCostRowSize},
    };
    for (const auto& kind : kinds)
        if (name == kind.name) return &kind;
    return nullptr;
}

// Gives the row size only for the kind's list buffer and 0 elsewhere: fudousan sub 2 gives
// kRentalRowSize, while fudousan sub 3 gives 0.
size_t RowSizeOfList(const SavedKind& kind, int64_t sub)
{
    return kind.listSub == sub ? kind.listRow : 0;
}

}  // namespace

void AssetLine(const Line& line, DataSet& dataSet)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 2, options, {"id"});
    store::FixedAssetRow asset;
    asset.assetCode = AssetCode(line, positional);
    asset.acquisitionDate = ParseDate(line.number, Need(line, positional, 1, "the acquisition date").value);
    // Without id=, the id is MakeKey of the data set's id with kind 'F' and the number of assets
    // so far plus one, so the first asset gets number 1.
    asset.assetId = options.values.count("id")
                        ? ParseHexBytes(line.number, options.values["id"], 16)
                        : MakeKey(dataSet.info.dataId, 'F', static_cast<int64_t>(dataSet.assets.size()) + 1);
    for (const auto& existing : dataSet.assets)
        if (existing.assetId == asset.assetId) Fail(line.number, "two assets have the same id");
    // Individuals keep register type 11, corporations 0.
    asset.registerType = dataSet.info.kind == 3 || dataSet.info.kind == 4 ? 11 : 0;
    // The register type above reads info.kind as it stands now, so a kind line placed after an
    // asset does not change it. The record gets the id in bytes 16-31, the code from byte 32 and
    // the acquisition date as 4 bytes at 356. Fields are applied last and may overwrite these
    // bytes.
    asset.record.assign(kAssetRecord, '\0');
    asset.record.replace(16, 16, asset.assetId);
    asset.record.replace(32, asset.assetCode.size(), asset.assetCode);
    PutLittleEndian(asset.record, 356, asset.acquisitionDate, 4);
    ApplyFields(line, options, asset.record);
    dataSet.assets.push_back(asset);
}

void AssetYearLine(const Line& line, DataSet& dataSet)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 2, options, {});
    store::AssetYearRow year;
    year.assetId = AssetIdOf(line, positional, dataSet);
    year.fiscalFirstDay =
        ParseDate(line.number, Need(line, positional, 1, "the fiscal year's first day").value);
    year.record.assign(kAssetYearRecord, '\0');
    ApplyFields(line, options, year.record);
    dataSet.assetYears.push_back(year);
}

void BreakdownLine(const Line& line, DataSet& dataSet)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 1, options, {});
    store::AssetBreakdownRow breakdown;
    breakdown.assetId = AssetIdOf(line, positional, dataSet);
    for (const auto& existing : dataSet.breakdowns)
        if (existing.assetId == breakdown.assetId) breakdown.seq = existing.seq;
    ++breakdown.seq;
    breakdown.record.assign(kBreakdownRecord, '\0');
    ApplyFields(line, options, breakdown.record);
    dataSet.breakdowns.push_back(breakdown);
}

void AssetKindLine(const Line& line, DataSet& dataSet)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 1, options, {});
    store::AssetKindRow kind;
    kind.code = ParseInteger(line.number, Need(line, positional, 0, "the kind code").value);
    for (const auto& existing : dataSet.assetKinds)
        if (existing.code == kind.code) Fail(line.number, "asset kind defined twice");
    kind.record.assign(kAssetKindRecord, '\0');
    // The kind code is written as 4 little-endian bytes at offset 16, before fields that may
    // overwrite it.
    PutLittleEndian(kind.record, 16, kind.code, 4);
    ApplyFields(line, options, kind.record);
    dataSet.assetKinds.push_back(kind);
}

void AssetOptionLine(const Line& line, DataSet& dataSet)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 0, options, {});
    store::AssetOptionRow option;
    option.record.assign(kAssetOptionRecord, '\0');
    ApplyFields(line, options, option.record);
    // A data set holds one asset option, so a later line replaces the earlier one.
    dataSet.assetOption = option;
}

void SavedLine(const Line& line, DataSet& dataSet)
{
    Options options;
    auto positional = Positional(line, &options);
    NoMore(line, positional, 2, options, {"size", "text"});
    store::SavedBlobRow saved;
    saved.kind = Need(line, positional, 0, "the kind").value;
    // Without a second word the sub is 0.
    saved.sub = positional.size() > 1 ? ParseInteger(line.number, positional[1]->value) : 0;
    const SavedKind* kind = FindSavedKind(saved.kind);
    if (kind == nullptr) Fail(line.number, "saved kinds are taxsave kessansho ippan fudousan nougyou");
    if (!kind->subs.count(saved.sub))
        Fail(line.number, std::string("saved ") + kind->name + " takes " + kind->subText);
    // Text kinds take only text=, converted by ToSjis within 1 << 20 bytes. Record kinds take
    // size= and fields, and are checked against the kind's fixed size and list row size.
    if (kind->text) {
        if (!options.values.count("text") || options.values.count("size") || !options.fields.empty())
            Fail(line.number, "a saved text takes text= alone");
        saved.data = ToSjis(line.number, options.values["text"], 1 << 20);
    } else {
        if (options.values.count("text"))
            Fail(line.number, "a saved record takes size= and fields, not text=");
        if (!options.values.count("size")) Fail(line.number, "a saved record needs size=");
        int64_t size = ParseInteger(line.number, options.values["size"]);
        if (size < 1 || size > (1 << 20)) Fail(line.number, "size= is 1 to 1048576 bytes");
        if (kind->fixedSize != 0 && size != kind->fixedSize)
            Fail(line.number,
                 std::string("saved ") + kind->name + " is " + std::to_string(kind->fixedSize) + " bytes");
        size_t row = RowSizeOfList(*kind, saved.sub);
        // For a list buffer the size must be a whole number of rows: with row size R, sizes R, 2R
        // and so on pass, and R + 1 fails.
        if (row != 0 && size % static_cast<int64_t>(row) != 0)
            Fail(line.number, "this list is whole rows of " + std::to_string(row) +
                                  " bytes (the end row is added by the core)");
        saved.data.assign(static_cast<size_t>(size), '\0');
        ApplyFields(line, options, saved.data);
    }
    // A saved value is a duplicate when both kind and sub match.
    for (const auto& existing : dataSet.savedValues)
        if (existing.kind == saved.kind && existing.sub == saved.sub)
            Fail(line.number, "saved value defined twice");
    dataSet.savedValues.push_back(saved);
}

}  // namespace demodata::detail
