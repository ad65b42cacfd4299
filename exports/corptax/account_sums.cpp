// Openings and movements of the chosen months from one account-sum row.
#include "account_sums.h"

#include <cstring>

#include "account_items.h"

namespace corptax {

namespace {

// MovementOf clamps month slots to 1–12. Slot 0 holds the amounts before the introduction month,
// and the year-end and mid-year slots are separate.
constexpr int kSlots = 15;

// Copies of the two columns: the record is packed, its amounts unaligned.
struct Columns {
    int64_t debit[kSlots];
    int64_t credit[kSlots];
};

// A taxIncluded of 1 picks the tax-included columns, and any other value picks the tax-excluded
// ones.
Columns ColumnsOf(const StKAMOKUSUMINFO& sums, int32_t taxIncluded)
{
    Columns columns;
    std::memcpy(columns.debit, taxIncluded == 1 ? sums.debitIncl : sums.debitExcl, sizeof columns.debit);
    std::memcpy(columns.credit, taxIncluded == 1 ? sums.creditIncl : sums.creditExcl, sizeof columns.credit);
    return columns;
}

// Adds slots [first, last] of both columns, kept inside the 15 slots.
void AddSlots(const Columns& columns, int first, int last, _CDecimal& debit, _CDecimal& credit)
{
    // A start before 0 or an end past 14 is clamped. An empty range (first > last) adds nothing.
    if (first < 0) first = 0;
    if (last > kSlots - 1) last = kSlots - 1;
    for (int slot = first; slot <= last; ++slot) {
        debit = _CDecimal::Add(debit, _CDecimal(CY(columns.debit[slot])));
        credit = _CDecimal::Add(credit, _CDecimal(CY(columns.credit[slot])));
    }
}

}  // namespace

bool CountsEarlyAmounts(int16_t introMonth, int16_t startIndex)
{
    // With introMonth 4, start indexes 1 through 4 count slot 0. With no introduction month, only
    // a start of 1 does.
    if (introMonth != 0) return startIndex <= introMonth;
    return startIndex == 1;
}

_CDecimal OpeningOf(const StKAMOKUSUMINFO& sums, int32_t taxIncluded, int16_t startIndex, int16_t introMonth)
{
    Columns columns = ColumnsOf(sums, taxIncluded);
    _CDecimal debit, credit;
    // Balance-sheet accounts open with everything before the first chosen month: a start index of
    // 4 sums slots 0–3. Other accounts take at most slot 0.
    if ((sums.nature & kBalanceSheetBit) != 0)
        AddSlots(columns, 0, startIndex - 1, debit, credit);
    else if (CountsEarlyAmounts(introMonth, startIndex))
        AddSlots(columns, 0, 0, debit, credit);
    // The result is positive on the account's own side: debit − credit for side 1, credit − debit
    // otherwise.
    return sums.side == 1 ? _CDecimal::Subtract(debit, credit) : _CDecimal::Subtract(credit, debit);
}

Movement MovementOf(const StKAMOKUSUMINFO& sums, int32_t taxIncluded, const ChosenMonths& months,
                    int32_t midYearSetting)
{
    Columns columns = ColumnsOf(sums, taxIncluded);
    Movement movement;
    // A chosen range of 0 to 14 is narrowed to months 1–12.
    AddSlots(columns, months.startIndex < 1 ? 1 : months.startIndex,
             months.endIndex > 12 ? 12 : months.endIndex, movement.debit, movement.credit);
    if (months.yearEnd) AddSlots(columns, kYearEndSlot, kYearEndSlot, movement.debit, movement.credit);
    if (months.TakesMidYear(midYearSetting))
        AddSlots(columns, kMidYearSlot, kMidYearSlot, movement.debit, movement.credit);
    return movement;
}

}  // namespace corptax
