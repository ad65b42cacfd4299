// The fixed-asset walk: assets chosen by the store with the condition as a
// WHERE clause and streamed one at a time, each with its year record of the
// current fiscal year; the breakdowns of a lump-sum asset; the asset kinds
// and the option record.
#include <ledgerheart/asset_rule.h>
#include <ledgerheart/store/asset_tables.h>
#include <win32/memory.h>

#include <cstring>
#include <string_view>

#include "ledgerheart_private.h"
#include "live_query.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

namespace {

// The items a condition may name on an asset.
std::optional<std::string> AssetItemColumn(int32_t item, int16_t)
{
    switch (item) {
        case kFindItemAssetDate:
            return std::string("f.acq_date");
        case kFindItemAssetField:
            return std::string("f.register_type");
        default:
            return std::nullopt;
    }
}

// A record as stored, cut or zero-padded to the caller's size.
void CopyRecord(void* out, size_t size, std::string_view stored)
{
    std::memset(out, 0, size);
    std::memcpy(out, stored.data(), std::min(size, stored.size()));
}

}  // namespace

ClRuleGenkashokyaku::ClRuleGenkashokyaku() = default;
ClRuleGenkashokyaku::~ClRuleGenkashokyaku() = default;

int32_t ClRuleGenkashokyaku::MoveReady(const StFINDINFO* condition, int16_t sortType, int16_t sumType)
{
    MoveFinish();
    if (sortType != 0 || sumType != 0) return kBadArgument;
    Condition parsed;
    if (ParseCondition(condition, &parsed) != kOk) return kBadArgument;
    DataSetRow dataSet;
    if (int32_t result = AttachedDataSet(dataId(), &dataSet); result != kOk) return result;
    try {
        auto store = DataSetStore(dataId());
        std::vector<int64_t> countValues;
        std::string where = ConditionSql(parsed, AssetItemColumn, countValues);
        layer::store::Statement count(*store, "SELECT count(*) FROM fixed_asset f WHERE " + where);
        count.BindIntegers(countValues);
        count_ = count.Step() ? static_cast<int32_t>(count.Int(0)) : 0;
        std::vector<int64_t> values = {dataSet.fiscalFirstDay};
        std::string sql =
            "SELECT f.rec, y.rec FROM fixed_asset f LEFT JOIN asset_year y "
            "ON y.asset_id = f.asset_id AND y.fiscal_first_day = ?1 WHERE " +
            ConditionSql(parsed, AssetItemColumn, values) + " ORDER BY f.asset_code, f.asset_id";
        walkStore_ = store;
        assets_ = std::make_unique<LiveQuery>(std::move(store), std::move(sql), std::move(values));
        ready_ = true;
        return count_ == 0 ? kEndOfData : kOk;
    } catch (const std::exception& error) {
        MoveFinish();
        return StoreFailure(error);
    }
}

int32_t ClRuleGenkashokyaku::GetCount(int32_t* count)
{
    if (count == nullptr) return kBadArgument;
    if (!ready_) return kNotReady;
    *count = count_;
    return kOk;
}

int32_t ClRuleGenkashokyaku::Move(int32_t index, StKOTEISHISANINFO* asset, StKOTEINENINFO* year,
                                  StKOTEITSUKIINFO* month)
{
    if (asset == nullptr || year == nullptr || month == nullptr || index < 0) return kBadArgument;
    if (!ready_) return kNotReady;
    if (index >= count_) return kEndOfData;
    try {
        assets_->Seek(static_cast<size_t>(index));
        if (!assets_->Next()) return kEndOfData;
        const layer::store::Statement& row = assets_->row();
        // Copied straight from the row: a walk over a large register makes
        // no copy of its own per asset.
        CopyRecord(asset, sizeof *asset, row.Bytes(0));
        CopyRecord(year, sizeof *year, row.Bytes(1));
        std::memset(month, 0, sizeof *month);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClRuleGenkashokyaku::MoveFinish()
{
    assets_.reset();
    walkStore_.reset();
    ready_ = false;
    count_ = 0;
    return kOk;
}

int32_t ClRuleGenkashokyaku::MoveReadyIkkatsu(const uint8_t* assetId)
{
    breakdownsReady_ = false;
    breakdownCount_ = 0;
    if (assetId == nullptr) return kBadArgument;
    // An open walk has checked its data set; its store holds the breakdowns.
    if (int32_t result = walkStore_ ? kOk : CheckDataId(); result != kOk) return result;
    try {
        auto store = walkStore_ ? walkStore_ : DataSetStore(dataId());
        // One prepared lookup for every lump-sum asset of a walk, its records
        // copied into the texts the last asset's left, so that a register of
        // many such assets costs no allocation per asset.
        layer::store::Statement& statement =
            store->Cached("SELECT rec FROM asset_breakdown WHERE asset_id = ? ORDER BY seq");
        statement.BindBlob(1, std::string_view(reinterpret_cast<const char*>(assetId), 16));
        while (statement.Step()) {
            if (breakdownCount_ == breakdowns_.size()) breakdowns_.emplace_back();
            breakdowns_[breakdownCount_++].assign(statement.Bytes(0));
        }
        statement.Reset();
        breakdownsReady_ = true;
        return kOk;
    } catch (const std::exception& error) {
        breakdownCount_ = 0;
        return StoreFailure(error);
    }
}

int32_t ClRuleGenkashokyaku::GetIkkatsuCount(int32_t* count)
{
    if (count == nullptr) return kBadArgument;
    if (!breakdownsReady_) return kNotReady;
    *count = static_cast<int32_t>(breakdownCount_);
    return kOk;
}

int32_t ClRuleGenkashokyaku::MoveIkkatsu(int32_t index, StIKKATSUINFO* breakdown)
{
    if (breakdown == nullptr || index < 0) return kBadArgument;
    if (!breakdownsReady_) return kNotReady;
    if (static_cast<size_t>(index) >= breakdownCount_) return kEndOfData;
    CopyRecord(breakdown, sizeof *breakdown, breakdowns_[static_cast<size_t>(index)]);
    return kOk;
}

int32_t ClRuleGenkashokyaku::MoveFinishIkkatsu()
{
    breakdownsReady_ = false;
    breakdownCount_ = 0;
    return kOk;
}

int32_t ClRuleGenkashokyaku::LoadShisanKubunInfo(StSHISANKUBUNINFO** kinds, int32_t* count)
{
    if (kinds == nullptr || count == nullptr) return kBadArgument;
    *kinds = nullptr;
    *count = 0;
    if (int32_t result = CheckDataId(); result != kOk) return result;
    try {
        auto store = DataSetStore(dataId());
        auto rows = layer::store::Select(*store, layer::store::AssetKindTable(), "ORDER BY code");
        if (rows.empty()) return kOk;
        auto array = static_cast<StSHISANKUBUNINFO*>(CoTaskMemAlloc(rows.size() * sizeof(StSHISANKUBUNINFO)));
        if (array == nullptr) return kNotCreated;
        for (size_t i = 0; i < rows.size(); ++i) CopyRecord(&array[i], sizeof array[i], rows[i].record);
        *kinds = array;
        *count = static_cast<int32_t>(rows.size());
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClRuleGenkashokyaku::GetGenkaOptInfo(StSHISANOPTINFO* options)
{
    if (options == nullptr) return kBadArgument;
    if (int32_t result = CheckDataId(); result != kOk) return result;
    try {
        auto store = DataSetStore(dataId());
        auto rows = layer::store::Select(*store, layer::store::AssetOptionTable(), "WHERE id = 1");
        CopyRecord(options, sizeof *options, rows.empty() ? std::string() : rows.front().record);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}
