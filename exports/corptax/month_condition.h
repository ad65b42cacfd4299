// The collection condition of the chosen months: month index at least the
// start and at most the end, or the mid-year (15) or year-end (18) column.
#pragma once

#include <cstdint>

#include <ledgerheart/find_records.h>

namespace corptax {

// Fills the first four 34-byte blocks of `blocks` (zero-filled first): block
// 0 month index >= start, block 1 <= end, joined by "and"; then, joined by
// "or", 15 when the data set keeps the mid-year column (`midYear` 1) and the
// end index is 6, and 18 when the end month is the fiscal year's last.
void BuildMonthCondition(StFINDINFO (&blocks)[4], int16_t startIndex, int16_t endIndex, int32_t midYear,
                         bool endIsLastMonth);

}  // namespace corptax
