// The months of a fiscal year as the conditions dialogs of the link
// components handle them: the fiscal start and end month of a period, and
// month indexes (1 = the fiscal year's first month) of chosen months.
#pragma once

#include <cstdint>

// The accounting month of the period's start and the calendar month of its
// end, + 100 when the year runs into the next calendar year; returns the end
// month. Either output may be null.
int16_t FiscalPeriodMonths(int32_t periodStart, int32_t periodEnd, int16_t* startMonth, int16_t* endMonth);

// Month indexes of the chosen months `start` and `end`, given the fiscal
// months as FiscalPeriodMonths answers them; nothing unless both outputs are
// given.
void FiscalMonthIndexes(int16_t fiscalStart, int16_t fiscalEnd, int16_t start, int16_t end,
                        int16_t* startIndex, int16_t* endIndex);
