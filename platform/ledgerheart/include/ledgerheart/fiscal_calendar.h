// Fiscal-period arithmetic: accounting months under a closing day, month
// indexes of the fiscal year, and the days of each month index.
//
// Rules: with closing day c (1-31, 31 = month end), the accounting month of a
// date is its calendar month when c = 31 or its day <= c, else the following
// month. Month index = position of the accounting month in the fiscal year
// (1 = the month of the fiscal first day). Index 15 is the mid-year
// adjustment (the last day of index 6), 13 and 18 the year-end adjustment
// (the fiscal last day).
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace layer {

bool IsValidDate(int32_t yyyymmdd);
int DaysInMonth(int year, int month);

class FiscalCalendar {
public:
    FiscalCalendar(int32_t firstDay, int32_t lastDay, int closingDay);

    // A valid pair: two real dates, first <= last, less than a year apart.
    static bool IsValidPeriod(int32_t firstDay, int32_t lastDay);
    // 31 when `lastDay` is the last day of its month, else its day.
    static int ClosingDayOf(int32_t lastDay);

    int AccountingMonth(int32_t date) const;
    int FirstMonth() const { return AccountingMonth(first_); }
    int MonthIndexOfMonth(int accountingMonth) const;
    int MonthIndexOfDate(int32_t date) const { return MonthIndexOfMonth(AccountingMonth(date)); }
    // First and last day of a month index (1-12, 13, 15, 18); nullopt for others.
    std::optional<std::pair<int32_t, int32_t>> DaysOfIndex(int index) const;

    int32_t firstDay() const { return first_; }
    int32_t lastDay() const { return last_; }
    int closingDay() const { return closing_; }

private:
    int32_t ClosingDate(int year, int month) const;

    int32_t first_;
    int32_t last_;
    int closing_;
};

}  // namespace layer
