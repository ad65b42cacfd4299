// ClaListofItems: the collector of statementdetailbridge. It walks the
// account sums of the chosen months, computes the balance of every row at
// the end of those months, and keeps one record per exported account and
// sub-account, in the order of the walk.
//
// Kept: rows that are in use and not summary rows, whose nature carries
// neither 0x10000000 (special accounts) nor 0x08000000 (left out of the
// totals), and whose code the account set knows as an ordinary or a
// core-managed account (kinds 0 and 1); a sub-account is judged by its own
// code. A zero balance is kept like any other.
//
// Errors: Collect answers 0 when the walk cannot start (no rule object, no
// count, no first position), when a row cannot be read, when the account set
// cannot be searched, when a record cannot be allocated, and when a stop was
// asked for; the records kept so far stay in the list. A balance whose
// opening plus movement reaches 10^14 yen throws the decimal's int -1 (the
// balance is computed before the filters, so a row that would not be kept
// throws too).
// Limits: every row the walk counts is visited, however many.
#pragma once

#include <cstdint>

#include <ledgerheart/find_records.h>
#include <ledgerheart/set_records.h>
#include <ledgerheart/sum_records.h>
#include <linkframework/month_condition.h>

#include "balance_records.h"

class ClIndicator;

namespace statements::detail {

class ClaListofItems {
public:
    ClaListofItems();
    virtual ~ClaListofItems();
    ClaListofItems(const ClaListofItems&) = delete;
    ClaListofItems& operator=(const ClaListofItems&) = delete;

    // 1 when the walk ended normally, else 0 (see Errors). `taxIncluded` 1
    // takes the tax-included sum columns, anything else the tax-excluded.
    int32_t Collect(int32_t taxIncluded, const StFINDINFO* condition, const StDATAINFO* dataSet);

    // Set by the run before Collect.
    ClIndicator* progress = nullptr;
    BalanceList* balances = nullptr;

private:
    // Keeps the row's record when the list takes it: kOk, or the failing
    // result that ends the walk.
    int32_t TakeRow(const StKAMOKUSUMINFO& sums, int32_t taxIncluded, const ChosenMonths& months,
                    int32_t midYear);
    // kOk and the account kind of `code` (0xFF when the set does not know
    // it), or the failing result of the search.
    int32_t AccountKind(int32_t code, int8_t* kind);
};

}  // namespace statements::detail
