// The months of a fiscal year as the conditions dialogs of the link
// components handle them: the fiscal start and end month of a period, month
// indexes (1 = the fiscal year's first month) of chosen months, and the
// checks of chosen months before a dialog may end.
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

// The refusals of the month checks.
inline constexpr char kMonthsRefusedText[] =
    "集計期間に誤りがあります。\n\n集計期間を設定しなおしてください。";
inline constexpr char kBeforeIntroductionText[] = "集計期間には、導入開始月より前は指定できません。";

// The month a refusal of chosen months points at.
enum class MonthsFault { None, Start, End };

// The range and fiscal-order check of the chosen months of a period: each
// 1 to 12, both inside the fiscal year, the start not after the end in the
// year's order. A start outside 1 to 12 points at the start, an end outside
// it at the end; of the order faults, a year within one calendar year points
// at the start, and a year across two at the end when the start lies in the
// year's first calendar year and the end before it in that year, or when the
// start lies in its second calendar year, else at the start.
MonthsFault CheckChosenMonths(int32_t periodStart, int32_t periodEnd, int16_t start, int16_t end);

// Whether the end month's index comes before the data set's introduction
// month (a month index; 0 when the data set has none).
bool EndsBeforeIntroduction(int32_t periodStart, int32_t periodEnd, int16_t start, int16_t end,
                            int16_t introMonth);
