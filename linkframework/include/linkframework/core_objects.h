// The bookkeeping core's shared objects as the link components reach them:
// the set manager, the set objects by kind, the option link that the rule
// and save objects are attached to, and the reads every component makes of
// them the same way: the walks of the account set and of the account sums,
// and the data set's consumption-tax settings.
//
// Results: the core's codes. kOk is success; ledgerheart::kEndOfData (5000)
// is an answer ("none", "no more"), never a failure; every other code is a
// read that failed and is handed on as the core gave it, so that the caller
// fails its run instead of taking part of the books for all of them.
#pragma once

#include <cstdint>
#include <functional>

#include <ledgerheart/rule_classes.h>
#include <ledgerheart/set_classes.h>

namespace core {

ClSetMgr* SetManager();
// Null when the set object cannot be had.
ClSetData* DataSetList();
ClSetKamoku* AccountSet();
ClSetBumon* DepartmentSet();
ClSetShohizei* TaxSettingsSet();
ClSetGengo* EraSet();
ClOptLink* OptionLink();

// Attaches a new rule or save object to the set manager, the selected data
// set and the option link, as every such object of a collection is.
template <class Attachable>
void Attach(Attachable& object)
{
    object.AttachSetMgr(SetManager());
    ClSetData* dataSets = DataSetList();
    const StDATAINFO* selected = dataSets != nullptr ? dataSets->GetSelectedInfo() : nullptr;
    if (selected != nullptr) object.SetCurDataID(selected->dataId);
    object.AttachOptLink(OptionLink());
}

// Walks the account set in code order, or with `condition` (a find chain of
// ClSetKamoku::WalkFind) the accounts it finds, handing each to `take` until
// it answers false. kOk when the walk ended there or at the end of the set;
// else the failure that ended it: kNotReady without an account set, or the
// core's result of GetCursor, ReadyCursor, the walk or ReleaseCursor. A
// cursor once had is released on every path, a throw from `take` included.
int32_t WalkAccounts(const std::function<bool(const StKAMOKUINFO&)>& take,
                     const StFINDINFO* condition = nullptr);
// The same walk of the department set, in its order.
int32_t WalkDepartments(const std::function<bool(const StBUMONINFO&)>& take);

// kOk and the account of `code` in `record` (when given); kEndOfData when
// the set holds no account of that code; else the failure of the search.
int32_t FindAccountByCode(int32_t code, StKAMOKUINFO* record);

// What an account-sum walk asks for: the sums of every account over the
// columns of the month condition `condition`, of `department` alone when
// one is given (with department type 4 or 0), else of the whole data set.
struct StAccountSumFind {
    const StFINDINFO* condition = nullptr;
    const StBUMONINFO* department = nullptr;
    int16_t departmentType = 0;
};

// Where a caller moves its progress bar during the walk: `attached` once
// the rule is made and attached (before it is prepared), `counted` with the
// number of rows (before the first is read).
struct StAccountSumSteps {
    std::function<void()> attached;
    std::function<void(uint32_t count)> counted;
};

// The account-sum walk: a rule of its own, attached, MoveReady, GetSumCount,
// SetMovePos(0), then every row, at most the count, handed to `take`, and
// MoveFinish. kOk when every row was taken (rows that end early with
// kEndOfData too); else the first failure: kNotCreated when no rule can be
// made, the core's result of MoveReady, GetSumCount, SetMovePos, a row or
// MoveFinish, or what `take` answered when it was not kOk (the walk stops
// there). MoveFinish ends every walk that MoveReady began, also when `take`
// throws (the throw goes on to the caller); the rule is the walk's own and
// deleted on every path.
int32_t WalkAccountSums(const StAccountSumFind& find,
                        const std::function<int32_t(const StKAMOKUSUMINFO&)>& take,
                        const StAccountSumSteps& steps = {});

// kOk and the consumption-tax settings of the data set with the 16-byte id
// `dataId` in `settings`: read into a zero-filled record, and a data set that
// keeps none (kEndOfData) reads as settings of zeros (exempt, books kept
// without tax). Else the failure with `settings` untouched: kBadArgument
// without a record or an id, kNotReady without the tax-settings set, the
// core's result when the books cannot be read. A failed read is never taken
// for settings of zeros, which would read as an exempt business keeping its
// books without tax.
int32_t ReadTaxSettings(StSHOHIZEIINFO* settings, const uint8_t* dataId);
// The same for the current user's selected data set (kNotReady without one).
int32_t ReadSelectedTaxSettings(StSHOHIZEIINFO* settings);

}  // namespace core
