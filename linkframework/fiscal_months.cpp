// Fiscal months and month indexes of the conditions dialogs.
#include <linkframework/fiscal_months.h>

#include <memory>

#include <ledgerheart/lgr_period.h>

// Dates are yyyymmdd: an end of 20250331 gives month (0331)/100 = 3. The first month comes from
// the period after its closing day is taken from the end date. An end month below the first gains
// 100 to mark a period crossing a year end. For example, first 4 and end 20250331 give 103. The
// out pointers are optional, and the end value is also returned.
int16_t FiscalPeriodMonths(int32_t periodStart, int32_t periodEnd, int16_t* startMonth, int16_t* endMonth)
{
    auto period = std::make_unique<ClLgrPeriod>();
    period->SetPeriod(periodStart, periodEnd);
    int32_t closingDay = 0;
    period->GetClosingDayByEndDate(periodEnd, 0, &closingDay);
    period->SetClosingDay(closingDay);
    int16_t first = 0;
    period->GetAMonthByDate(periodStart, &first, 0);
    auto last = static_cast<int16_t>((periodEnd % 10000) / 100);
    if (last < first) last += 100;
    if (startMonth) *startMonth = first;
    if (endMonth) *endMonth = last;
    return last;
}

// Gives 1-based positions counted from the fiscal start. With fiscal months 4 and 103: a start of
// 6 gives 6-4+1 = 3, and a start of 2 gives 2-4+13 = 11. An end of 3 gives 13+3-4 = 12, an end of
// 1 gives 1+13-4 = 10, and an end of 8 gives 8+1-4 = 5.
void FiscalMonthIndexes(int16_t fiscalStart, int16_t fiscalEnd, int16_t start, int16_t end,
                        int16_t* startIndex, int16_t* endIndex)
{
    if (startIndex == nullptr || endIndex == nullptr) return;
    if (start == fiscalStart)
        *startIndex = 1;
    else if (fiscalStart < start)
        *startIndex = static_cast<int16_t>(start - fiscalStart + 1);
    else
        *startIndex = static_cast<int16_t>(start - fiscalStart + 13);
    int16_t base = fiscalEnd >= 100 ? 13 : 1;
    int16_t lastMonth = fiscalEnd % 100;
    if (end == lastMonth)
        *endIndex = static_cast<int16_t>(base + lastMonth - fiscalStart);
    else if (end < lastMonth)
        *endIndex = static_cast<int16_t>(end + base - fiscalStart);
    else
        *endIndex = static_cast<int16_t>(end + 1 - fiscalStart);
}

// In a period within one year, every misfit is reported as Start. In a crossing period such as
// 4..103, start 6 with end 5, or start 2 with end 1, is an End fault. In a short crossing period
// such as 10..103, a month from 4 to 9 lies outside it and is a Start fault.
MonthsFault CheckChosenMonths(int32_t periodStart, int32_t periodEnd, int16_t start, int16_t end)
{
    if (start < 1 || start > 12) return MonthsFault::Start;
    if (end < 1 || end > 12) return MonthsFault::End;
    int16_t fiscalStart = 0, fiscalEnd = 0;
    FiscalPeriodMonths(periodStart, periodEnd, &fiscalStart, &fiscalEnd);
    bool wraps = fiscalEnd >= 100;
    int16_t lastMonth = fiscalEnd % 100;
    if (!wraps)
        return start < fiscalStart || end > lastMonth || start > end ? MonthsFault::Start : MonthsFault::None;
    if (fiscalStart < start && fiscalStart <= end && end < start) return MonthsFault::End;
    if (start >= 1 && start <= lastMonth && (start > end || end > lastMonth)) return MonthsFault::End;
    if ((lastMonth < start && start < fiscalStart) || (lastMonth < end && end < fiscalStart))
        return MonthsFault::Start;
    return MonthsFault::None;
}

// Compares the end month's position from the fiscal start. For example, fiscal 4..103 with end 8
// gives position 5, so an `introMonth` of 6 gives true.
bool EndsBeforeIntroduction(int32_t periodStart, int32_t periodEnd, int16_t start, int16_t end,
                            int16_t introMonth)
{
    int16_t fiscalStart = 0, fiscalEnd = 0, startIndex = 0, endIndex = 0;
    FiscalPeriodMonths(periodStart, periodEnd, &fiscalStart, &fiscalEnd);
    FiscalMonthIndexes(fiscalStart, fiscalEnd, start, end, &startIndex, &endIndex);
    return endIndex < introMonth;
}
