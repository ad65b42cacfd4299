// The account set: accounts, sub-accounts and summary accounts in code order.
#include <ledgerheart/set_classes.h>
#include <ledgerheart/store/account_tables.h>

#include <cstring>
#include <optional>

#include "ledgerheart_private.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

namespace {

// This carries the parsed condition through the untyped context pointer that WalkInto passes to
// MatchesCondition.
struct FindContext {
    const Condition* condition;
};

std::string AccountRecord(const layer::store::AccountRow& row)
{
    StKAMOKUINFO record;
    std::memset(&record, 0, sizeof record);
    CopyBytes(record.key, sizeof record.key, row.key);
    record.code = static_cast<int32_t>(row.code);
    // The main number is the code's part above four digits. For example, code 123456 gives mainNo
    // 12.
    record.mainNo = static_cast<int16_t>(row.code / 10000);
    CopyText(record.name, sizeof record.name, row.formalName, 30);
    // Summary accounts are flagged, and the raw kind is also kept next to the flag.
    record.summaryFlag = row.kind == layer::store::kSummaryAccount ? 1 : 0;
    record.kind = static_cast<int8_t>(row.kind);
    record.nature = static_cast<uint32_t>(row.nature);
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// The code a chain asks for when it asks for one account code and nothing
// else.
std::optional<int64_t> OnlyCode(const Condition& condition)
{
    // Only a condition with exactly one group holding exactly one term qualifies.
    if (condition.groups.size() != 1 || condition.groups[0].size() != 1) return std::nullopt;
    const Term& term = condition.groups[0][0];
    if (term.item != kFindItemAccountCode || term.comparison != kFindEqual) return std::nullopt;
    return term.value;
}

bool MatchesCondition(const std::string& bytes, const void* context)
{
    StKAMOKUINFO record;
    std::memcpy(&record, bytes.data(), sizeof record);
    // Only the account code and the nature can be tested. Any other item yields no value, and the
    // second argument is ignored.
    auto value = [&](int32_t item, int16_t) -> std::optional<int64_t> {
        if (item == kFindItemAccountCode) return record.code;
        if (item == kFindItemNature) return static_cast<int64_t>(record.nature);
        return std::nullopt;
    };
    return Evaluate(*static_cast<const FindContext*>(context)->condition, value);
}

}  // namespace

int32_t ClSetKamoku::LoadRecords(std::vector<std::string>& records)
{
    std::string dataId;
    // No rows are read unless a working data set is known; its failure code is passed through.
    if (int32_t result = WorkingDataId(&dataId); result != kOk) return result;
    return LoadRecordsAfter(dataId, std::nullopt, records);
}

int32_t ClSetKamoku::LoadRecordsAfter(const std::string& dataId, std::optional<int64_t> after,
                                      std::vector<std::string>& records)
{
    try {
        auto store = DataSetStore(dataId);
        // With a resume point, only codes strictly greater than it are read, still in code order.
        const auto rows = after ? layer::store::Select(*store, layer::store::AccountTable(),
                                                       "WHERE code > ? ORDER BY code", *after)
                                : layer::store::Select(*store, layer::store::AccountTable(), "ORDER BY code");
        for (const auto& row : rows) records.push_back(AccountRecord(row));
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
    // A null condition and one that fails to parse are both reported as a bad argument.
    if (condition == nullptr || ParseCondition(condition, &parsed) != kOk) return kBadArgument;
    // The single-code shortcut is taken only for a non-null record on a cursor that has not loaded
    // its records yet. Every other case falls through to the filtered walk over all records.
    if (auto code = OnlyCode(parsed); code && record != nullptr) {
        int32_t result = kOk;
        Cursor* state = ReadiedCursor(cursor, &result);
        if (state == nullptr) return result;
        if (!state->loaded) return FindCode(*code, *state, record);
    }
    FindContext context{&parsed};
    return WalkInto(record, sizeof *record, cursor, MatchesCondition, &context);
}

// The search for one code before the cursor loaded anything. Codes are
// unique and the walk runs in code order, so a search through every record
// would deliver this account, or pass all that remain when none has the code
// or it lies before where the walk stands.
int32_t ClSetKamoku::FindCode(int64_t code, Cursor& state, StKAMOKUINFO* record)
{
    std::vector<std::string> found;
    // If the cursor already delivered a code at or past this one, the store is not queried, and
    // the search ends as not found.
    if (!state.resumeAfter || code > *state.resumeAfter) {
        try {
            auto store = DataSetStore(state.dataId);
            for (const auto& row :
                 layer::store::Select(*store, layer::store::AccountTable(), "WHERE code = ?", code))
                found.push_back(AccountRecord(row));
        } catch (const std::exception& error) {
            return StoreFailure(error);
        }
    }
    if (found.empty()) {
        // Not found marks the cursor as loaded with no records, so later walks on this cursor
        // report end of data as well.
        state.records.clear();
        state.next = 0;
        state.loaded = true;
        return kEndOfData;
    }
    std::memcpy(record, found.front().data(), sizeof *record);
    // The cursor stays unloaded, and it remembers this code so a later single-code search can only
    // move forward.
    state.resumeAfter = code;
    return kOk;
}
