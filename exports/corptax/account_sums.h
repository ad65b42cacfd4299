// How the collection reads one account-sum row: which columns, which slots
// form the opening of the chosen months and which their movement.
#pragma once

#include <decimal/decimal.h>
#include <ledgerheart/sum_records.h>
#include <linkframework/month_condition.h>

#include <cstdint>

namespace corptax {

inline constexpr uint32_t kBalanceSheetBit = 0x80000000;
inline constexpr uint32_t kOpeningNetAssetsNature = 0x80202010;
inline constexpr uint32_t kBroughtForwardLineNature = 0x40200020;

// Whether the non-balance-sheet accounts count slot 0 (the amounts before
// the introduction month) in their opening.
bool CountsEarlyAmounts(int16_t introMonth, int16_t startIndex);

// The opening of the chosen months, signed by the account's side.
_CDecimal OpeningOf(const StKAMOKUSUMINFO& sums, int32_t taxIncluded, int16_t startIndex, int16_t introMonth);

// Debit and credit of the chosen months: the month slots, the year-end slot
// when the condition takes it, the mid-year slot when the data set keeps it
// and the months end with the sixth.
struct Movement {
    _CDecimal debit;
    _CDecimal credit;
};
Movement MovementOf(const StKAMOKUSUMINFO& sums, int32_t taxIncluded, const ChosenMonths& months,
                    int32_t midYearSetting);

}  // namespace corptax
