// ClLgrPeriod: the fiscal period of a data set and its month arithmetic.
//
// Rules: see <ledgerheart/fiscal_calendar.h>. Results: 0, -1003 for a bad
// argument (invalid period, closing day outside 1-31, unknown month kind),
// -1004 when no period has been set.
#pragma once

#include <cstdint>
#include <memory>

namespace layer {
class FiscalCalendar;
}

class ClLgrPeriod {
public:
    ClLgrPeriod();
    virtual ~ClLgrPeriod();

    int32_t SetPeriod(int32_t firstDay, int32_t lastDay);
    // 31 (month-end closing) when `lastDay` is the last day of its month, else its day.
    int32_t GetClosingDayByEndDate(int32_t lastDay, int32_t flag);
    int32_t GetClosingDayByEndDate(int32_t lastDay, int32_t flag, int32_t* day);
    int32_t SetClosingDay(int32_t day);
    // Accounting month (1-12) of a date under the closing day.
    int32_t GetAMonthByDate(int32_t date, int16_t* month, int32_t flag);
    // Days of month index 1-12; 15 the last day of index 6; 13 and 18 the fiscal last day.
    int32_t GetPeriodByMonthKind(int32_t monthIndex, int32_t* first, int32_t* last, int32_t flag);
    int32_t GetPeriodByAMonth(int16_t month, int32_t* first, int32_t* last);
    int32_t GetPeriod(int32_t* first, int32_t* last);

private:
    int32_t first_ = 0;
    int32_t last_ = 0;
    int32_t closingDay_ = 31;
    bool set_ = false;
};
