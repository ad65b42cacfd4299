// Fiscal-period arithmetic of one data set's period.
#include <ledgerheart/fiscal_calendar.h>
#include <ledgerheart/lgr_period.h>
#include <ledgerheart/result_codes.h>

using namespace ledgerheart;

ClLgrPeriod::ClLgrPeriod() = default;
ClLgrPeriod::~ClLgrPeriod() = default;

// Checks the pair through FiscalCalendar, then derives the closing day from the last day; this
// overwrites any day given earlier to SetClosingDay, so a custom closing day must be set after the
// period. Only after this call do GetPeriod and the by-month lookups answer rather than return
// kNotReady.
int32_t ClLgrPeriod::SetPeriod(int32_t firstDay, int32_t lastDay)
{
    if (!layer::FiscalCalendar::IsValidPeriod(firstDay, lastDay)) return kBadArgument;
    first_ = firstDay;
    last_ = lastDay;
    closingDay_ = layer::FiscalCalendar::ClosingDayOf(lastDay);
    set_ = true;
    return kOk;
}

// The flag is ignored. The result is the closing day itself, or kBadArgument for an invalid date,
// so a failure code and a day come back through the same value.
int32_t ClLgrPeriod::GetClosingDayByEndDate(int32_t lastDay, int32_t)
{
    if (!layer::IsValidDate(lastDay)) return kBadArgument;
    return layer::FiscalCalendar::ClosingDayOf(lastDay);
}

int32_t ClLgrPeriod::GetClosingDayByEndDate(int32_t lastDay, int32_t flag, int32_t* day)
{
    if (day == nullptr) return kBadArgument;
    // A negative result is taken as a failure code and passed on, leaving *day untouched.
    int32_t result = GetClosingDayByEndDate(lastDay, flag);
    if (result < 0) return result;
    *day = result;
    return kOk;
}

int32_t ClLgrPeriod::SetClosingDay(int32_t day)
{
    // Only the range 1-31 is checked, not against the length of any month, and no period has to be
    // set first.
    if (day < 1 || day > 31) return kBadArgument;
    closingDay_ = day;
    return kOk;
}

int32_t ClLgrPeriod::GetAMonthByDate(int32_t date, int16_t* month, int32_t)
{
    // A calendar is built from the stored fields on each call; set_ is not checked here.
    if (month == nullptr || !layer::IsValidDate(date)) return kBadArgument;
    *month = static_cast<int16_t>(layer::FiscalCalendar(first_, last_, closingDay_).AccountingMonth(date));
    return kOk;
}

int32_t ClLgrPeriod::GetPeriodByMonthKind(int32_t monthIndex, int32_t* first, int32_t* last, int32_t)
{
    if (first == nullptr || last == nullptr) return kBadArgument;
    if (!set_) return kNotReady;
    auto days = layer::FiscalCalendar(first_, last_, closingDay_).DaysOfIndex(monthIndex);
    // An index the calendar does not map gives nullopt, which is reported as kBadArgument.
    if (!days) return kBadArgument;
    *first = days->first;
    *last = days->second;
    return kOk;
}

int32_t ClLgrPeriod::GetPeriodByAMonth(int16_t month, int32_t* first, int32_t* last)
{
    if (month < 1 || month > 12) return kBadArgument;
    if (!set_) return kNotReady;
    // The calendar month is turned into its position in the fiscal period, and the period of that
    // position is returned.
    int index = layer::FiscalCalendar(first_, last_, closingDay_).MonthIndexOfMonth(month);
    return GetPeriodByMonthKind(index, first, last, 0);
}

int32_t ClLgrPeriod::GetPeriod(int32_t* first, int32_t* last)
{
    if (first == nullptr || last == nullptr) return kBadArgument;
    if (!set_) return kNotReady;
    *first = first_;
    *last = last_;
    return kOk;
}
