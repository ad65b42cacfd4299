// The walks of the account set, the department set and the account sums
// that every component makes the same way: the cursor or the rule's walk
// released on every path, and every result of the core looked at.
#include <linkframework/core_objects.h>

#include <memory>
#include <new>

#include <ledgerheart/find_records.h>
#include <ledgerheart/result_codes.h>

namespace core {

namespace {

// The cursor protocol of a set: GetCursor, ReadyCursor, `step` (the set's
// Walk or WalkFind) until it answers anything but a record or `take`
// answers false, ReleaseCursor. The walk's own failure goes before a failed
// release.
template <class Set, class Record, class Step, class Take>
int32_t WalkCursor(Set* set, Step step, Take& take)
{
    if (set == nullptr) return ledgerheart::kNotReady;
    uint32_t cursor = 0;
    int32_t result = set->GetCursor(&cursor);
    if (result != ledgerheart::kOk) return result;
    result = set->ReadyCursor(cursor);
    if (result == ledgerheart::kOk) {
        Record record{};
        try {
            while ((result = step(*set, record, cursor)) == ledgerheart::kOk) {
                if (!take(static_cast<const Record&>(record))) break;
                record = Record{};
            }
        } catch (...) {
            // The decimal type's overflow in `take` ends the run, not before
            // the cursor is given back.
            set->ReleaseCursor(cursor);
            throw;
        }
        if (result == ledgerheart::kEndOfData) result = ledgerheart::kOk;
    }
    const int32_t released = set->ReleaseCursor(cursor);
    return result != ledgerheart::kOk ? result : released;
}

}  // namespace

int32_t WalkAccounts(const std::function<bool(const StKAMOKUINFO&)>& take, const StFINDINFO* condition)
{
    return WalkCursor<ClSetKamoku, StKAMOKUINFO>(
        AccountSet(),
        [condition](ClSetKamoku& set, StKAMOKUINFO& record, uint32_t cursor) {
            return condition != nullptr ? set.WalkFind(condition, &record, cursor)
                                        : set.Walk(&record, cursor);
        },
        take);
}

int32_t WalkDepartments(const std::function<bool(const StBUMONINFO&)>& take)
{
    return WalkCursor<ClSetBumon, StBUMONINFO>(
        DepartmentSet(),
        [](ClSetBumon& set, StBUMONINFO& record, uint32_t cursor) { return set.Walk(&record, cursor); },
        take);
}

int32_t FindAccountByCode(int32_t code, StKAMOKUINFO* record)
{
    StFINDINFO search{};
    search.item = kFindItemAccountCode;
    search.comparison = kFindEqual;
    search.width = kFindWidthLong;
    search.value = code;
    search.link = kFindLinkLast;
    StKAMOKUINFO found{};
    bool delivered = false;
    const int32_t result = WalkAccounts(
        [&](const StKAMOKUINFO& account) {
            found = account;
            delivered = true;
            return false;
        },
        &search);
    if (result != ledgerheart::kOk) return result;
    // A record of another code is no account of this one.
    if (!delivered || found.code != code) return ledgerheart::kEndOfData;
    if (record != nullptr) *record = found;
    return ledgerheart::kOk;
}

int32_t WalkAccountSums(const StAccountSumFind& find,
                        const std::function<int32_t(const StKAMOKUSUMINFO&)>& take,
                        const StAccountSumSteps& steps)
{
    std::unique_ptr<ClRuleKamoku> rule(new (std::nothrow) ClRuleKamoku);
    if (rule == nullptr) return ledgerheart::kNotCreated;
    Attach(*rule);
    if (steps.attached) steps.attached();
    int32_t result = rule->MoveReady(1, find.departmentType, 0, find.condition, find.department, 0);
    if (result != ledgerheart::kOk) return result;

    uint32_t count = 0;
    result = rule->GetSumCount(&count);
    if (result == ledgerheart::kOk) {
        if (steps.counted) steps.counted(count);
        result = rule->SetMovePos(0);
    }
    try {
        for (uint32_t row = 0; result == ledgerheart::kOk && row < count; ++row) {
            StKAMOKUSUMINFO sums{};
            result = rule->MoveNext(&sums);
            if (result == ledgerheart::kEndOfData) {
                result = ledgerheart::kOk;
                break;
            }
            if (result == ledgerheart::kOk) result = take(sums);
        }
    } catch (...) {
        // As in the cursor walk: a throw from `take` still ends the walk.
        rule->MoveFinish();
        throw;
    }
    const int32_t finished = rule->MoveFinish();
    return result != ledgerheart::kOk ? result : finished;
}

}  // namespace core
