// The account set: accounts, sub-accounts and summary accounts in code order.
#include <ledgerheart/set_classes.h>
#include <ledgerheart/store/account_tables.h>

#include <cstring>

#include "ledgerheart_private.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

namespace {

struct FindContext {
    const Condition* condition;
};

bool MatchesCondition(const std::string& bytes, const void* context)
{
    StKAMOKUINFO record;
    std::memcpy(&record, bytes.data(), sizeof record);
    auto value = [&](int32_t item, int16_t) -> std::optional<int64_t> {
        if (item == 2) return record.code;
        if (item == 16) return static_cast<int64_t>(record.nature);
        return std::nullopt;
    };
    return Evaluate(*static_cast<const FindContext*>(context)->condition, value);
}

}  // namespace

int32_t ClSetKamoku::LoadRecords(std::vector<std::string>& records)
{
    std::string dataId;
    if (int32_t result = WorkingDataId(&dataId); result != kOk) return result;
    try {
        auto store = DataSetStore(dataId);
        for (const auto& row : layer::store::Select(*store, layer::store::AccountTable(), "ORDER BY code")) {
            StKAMOKUINFO record;
            std::memset(&record, 0, sizeof record);
            CopyBytes(record.key, sizeof record.key, row.key);
            record.code = static_cast<int32_t>(row.code);
            record.mainNo = static_cast<int16_t>(row.code / 10000);
            CopyText(record.name, sizeof record.name, row.formalName, 30);
            record.summaryFlag = row.kind == layer::store::kSummaryAccount ? 1 : 0;
            record.kind = static_cast<int8_t>(row.kind);
            record.nature = static_cast<uint32_t>(row.nature);
            records.emplace_back(reinterpret_cast<const char*>(&record), sizeof record);
        }
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClSetKamoku::Walk(StKAMOKUINFO* record, uint32_t cursor)
{
    return WalkInto(record, sizeof *record, cursor);
}

int32_t ClSetKamoku::WalkFind(const StFINDINFO* condition, StKAMOKUINFO* record, uint32_t cursor)
{
    Condition parsed;
    if (condition == nullptr || ParseCondition(condition, &parsed) != kOk) return kBadArgument;
    FindContext context{&parsed};
    return WalkInto(record, sizeof *record, cursor, MatchesCondition, &context);
}
