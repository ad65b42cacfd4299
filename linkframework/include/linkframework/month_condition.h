// The month condition of a collection: which months of the fiscal year the
// core sums, written as a chain of four 34-byte blocks, and read back the one
// way every export reads it.
//
// The chain: month index at least the start and at most the end, joined by
// "and"; then, joined by "or", the mid-year column (15) when the data set
// keeps it and the end index is 6, and the year-end column (18) when the end
// month closes the fiscal year. Reading: the year-end column counts when 18
// stands in the third or the fourth block (the fourth when the mid-year block
// comes first, in a year that closes with its sixth month); the mid-year
// column counts only when the data set keeps it and the end index is 6.
#pragma once

#include <cstdint>

#include <ledgerheart/find_records.h>
#include <ledgerheart/set_records.h>

// The month codes of the two adjustment columns in a condition, and their
// slots among the fifteen of a sum row (0 brought forward, 1-12 the months).
inline constexpr int16_t kMidYearMonth = 15;
inline constexpr int16_t kYearEndMonth = 18;
inline constexpr int kYearEndSlot = 13;
inline constexpr int kMidYearSlot = 14;

// Fills the four blocks (zero-filled first) for the month indexes given;
// `midYear` is the data set's setting (offset 304), `endIsLastMonth` whether
// the chosen end month closes the fiscal year.
void BuildMonthCondition(StFINDINFO (&blocks)[4], int16_t startIndex, int16_t endIndex, int32_t midYear,
                         bool endIsLastMonth);

// The condition for the calendar months `startMonth` to `endMonth` of the
// data set's fiscal year: their month indexes, the data set's mid-year
// setting, and whether `endMonth` is the year's last month.
void MakeFindInfo(StFINDINFO (&blocks)[4], const StDATAINFO& dataSet, int16_t startMonth, int16_t endMonth);

// The months a condition chooses, as a collection reads them.
struct ChosenMonths {
    int16_t startIndex = 1;
    int16_t endIndex = 12;
    bool yearEnd = false;  // the year-end column (slot 13) belongs to the months

    // Whether the mid-year column (slot 14) belongs to the months, for the
    // data set's mid-year setting.
    bool TakesMidYear(int32_t midYearSetting) const { return midYearSetting == 1 && endIndex == 6; }
};
// The whole year without adjustments for a null condition.
ChosenMonths ReadChosenMonths(const StFINDINFO* condition);
