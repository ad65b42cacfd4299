// Accounting months, month indexes and their days under a closing day.
#include <ledgerheart/fiscal_calendar.h>

namespace layer {

namespace {

// Dates are yyyymmdd integers: 20240315 splits into year 2024, month 3 and day 15.
int Year(int32_t date)
{
    return date / 10000;
}
int Month(int32_t date)
{
    return date / 100 % 100;
}
int Day(int32_t date)
{
    return date % 100;
}
int32_t MakeDate(int year, int month, int day)
{
    return year * 10000 + month * 100 + day;
}

}  // namespace

bool IsValidDate(int32_t date)
{
    int year = Year(date), month = Month(date), day = Day(date);
    // The month is range-checked before DaysInMonth indexes its table with it, since && stops at
    // the first false test.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

// Precondition: month is 1-12. By the Gregorian rule, 2000 is a leap year and 1900 is not.
int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// A closing day outside 1-31 becomes 31, month-end closing.
FiscalCalendar::FiscalCalendar(int32_t firstDay, int32_t lastDay, int closingDay)
    : first_(firstDay), last_(lastDay), closing_(closingDay < 1 || closingDay > 31 ? 31 : closingDay)
{
}

bool FiscalCalendar::IsValidPeriod(int32_t firstDay, int32_t lastDay)
{
    if (!IsValidDate(firstDay) || !IsValidDate(lastDay) || lastDay < firstDay) return false;
    // A year later, on the same day (29 February moves to 1 March).
    int32_t yearLater = firstDay + 10000;
    // 20240229 + 10000 is 20250229, which is invalid, so the bound becomes 20250301.
    if (!IsValidDate(yearLater)) yearLater = MakeDate(Year(firstDay) + 1, 3, 1);
    // The bound is strict: 20240401 to 20250331 passes, while 20240401 to 20250401 fails.
    return lastDay < yearLater;
}

int FiscalCalendar::ClosingDayOf(int32_t lastDay)
{
    // 20240229 is the last day of its month and gives 31. 20240320 gives 20.
    return Day(lastDay) == DaysInMonth(Year(lastDay), Month(lastDay)) ? 31 : Day(lastDay);
}

int FiscalCalendar::AccountingMonth(int32_t date) const
{
    int month = Month(date);
    if (closing_ == 31 || Day(date) <= closing_) return month;
    // With closing day 20, 20241221 falls in accounting month 12 % 12 + 1 = 1.
    return month % 12 + 1;
}

int FiscalCalendar::MonthIndexOfMonth(int accountingMonth) const
{
    // With first month 4, month 4 is index 1 and month 3 is (3 - 4 + 12) % 12 + 1 = 12.
    return (accountingMonth - FirstMonth() + 12) % 12 + 1;
}

int32_t FiscalCalendar::ClosingDate(int year, int month) const
{
    int days = DaysInMonth(year, month);
    // Clamped to the month's length: closing day 30 in February 2023 gives 20230228.
    return MakeDate(year, month, closing_ >= days ? days : closing_);
}

std::optional<std::pair<int32_t, int32_t>> FiscalCalendar::DaysOfIndex(int index) const
{
    if (index == 13 || index == 18) return std::pair{last_, last_};
    if (index == 15) {
        // Index 6 is in range, so the optional always holds a value here.
        auto sixth = DaysOfIndex(6);
        return std::pair{sixth->second, sixth->second};
    }
    if (index < 1 || index > 12) return std::nullopt;
    // Calendar month that carries the fiscal first day's accounting month.
    int year = Year(first_);
    int month = FirstMonth();
    // The first day's accounting month can come after its calendar month. For 20241221 with
    // closing day 20 it is month 1, which lies in the next year.
    if (month < Month(first_)) ++year;
    // Months counted from year 0. First day 20240401, closing 31, index 10 gives 2024*12 + 12,
    // that is January 2025.
    int serial = year * 12 + (month - 1) + (index - 1);
    year = serial / 12;
    month = serial % 12 + 1;
    int previousSerial = serial - 1;
    int32_t previousClose = ClosingDate(previousSerial / 12, previousSerial % 12 + 1);
    int32_t start;
    int pYear = previousSerial / 12, pMonth = previousSerial % 12 + 1;
    // When the previous close is its month's last day, previousClose + 1 would be an invalid day
    // such as 20241232, so the month starts on day 1. Otherwise it starts the day after the close,
    // e.g. 20241221 after 20241220.
    if (Day(previousClose) == DaysInMonth(pYear, pMonth))
        start = MakeDate(year, month, 1);
    else
        start = previousClose + 1;
    int32_t end = ClosingDate(year, month);
    // The first and last month index are cut to the fiscal period.
    if (start < first_) start = first_;
    if (end > last_) end = last_;
    return std::pair{start, end};
}

}  // namespace layer
