// Fiscal-period arithmetic: accounting months under a closing day, the days
// of each month index, and the month index the store derives for entries.
#include <gtest/gtest.h>
#include <ledgerheart/fiscal_calendar.h>
#include <ledgerheart/lgr_period.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/store/journal_tables.h>
#include <ledgerheart/store/schema.h>

#include <testsupport/temp_env.h>

using namespace ledgerheart;

TEST(LgrPeriod, TwentiethClosingYearGivesAprilToNextMarch)
{
    // Fiscal year 3/21-3/20 closing on the 20th: the first day falls in April's month.
    ClLgrPeriod period;
    ASSERT_EQ(period.SetPeriod(20240321, 20250320), 0);
    // The end date's day 20 is returned as the closing day; for 20250331 the call returns 0 and
    // gives 31 through the out parameter instead.
    EXPECT_EQ(period.GetClosingDayByEndDate(20250320, 0), 20);
    int32_t day = 0;
    EXPECT_EQ(period.GetClosingDayByEndDate(20250331, 0, &day), 0);
    EXPECT_EQ(day, 31);
    // With closing on the 20th, a month runs from the 21st to the next 20th and takes the name of
    // that later month, so 3/21 falls in April, 12/20 in December, and 12/21 already in January.
    EXPECT_EQ(period.SetClosingDay(20), 0);
    int16_t month = 0;
    EXPECT_EQ(period.GetAMonthByDate(20240321, &month, 0), 0);
    EXPECT_EQ(month, 4);
    EXPECT_EQ(period.GetAMonthByDate(20241220, &month, 0), 0);
    EXPECT_EQ(month, 12);
    EXPECT_EQ(period.GetAMonthByDate(20241221, &month, 0), 0);
    EXPECT_EQ(month, 1);

    struct Case {
        int32_t index, first, last;
    } cases[] = {{1, 20240321, 20240420},  {10, 20241221, 20250120}, {12, 20250221, 20250320},
                 {15, 20240920, 20240920}, {18, 20250320, 20250320}, {13, 20250320, 20250320}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        int32_t first = 0, last = 0;
        EXPECT_EQ(period.GetPeriodByMonthKind(c.index, &first, &last, 0), 0);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
    int32_t first = 0, last = 0;
    // Index 14 is refused, even though 13 and 15 are accepted.
    EXPECT_EQ(period.GetPeriodByMonthKind(14, &first, &last, 0), kBadArgument);
    // This call takes a calendar month rather than an index: January maps to index 10 and starts
    // on 20241221, while 13 is not a month.
    EXPECT_EQ(period.GetPeriodByAMonth(1, &first, &last), 0);  // January = index 10
    EXPECT_EQ(first, 20241221);
    EXPECT_EQ(period.GetPeriodByAMonth(13, &first, &last), kBadArgument);
}

TEST(LgrPeriod, MonthEndYearStartingMidCalendarAndClippedMonths)
{
    ClLgrPeriod period;
    // The first month is clipped to start on 7/10 and end on 7/31; index 8 is a full February of
    // 28 days.
    ASSERT_EQ(period.SetPeriod(20240710, 20250630), 0);  // a first year that starts on the 10th
    int32_t first = 0, last = 0;
    EXPECT_EQ(period.GetPeriodByMonthKind(1, &first, &last, 0), 0);
    EXPECT_EQ(first, 20240710);
    EXPECT_EQ(last, 20240731);
    EXPECT_EQ(period.GetPeriodByMonthKind(8, &first, &last, 0), 0);
    EXPECT_EQ(first, 20250201);
    EXPECT_EQ(last, 20250228);
    EXPECT_EQ(period.GetPeriodByMonthKind(15, &first, &last, 0), 0);
    EXPECT_EQ(first, 20241231);
}

TEST(LgrPeriod, RefusesBadPeriodsAndAnswersNotReadyBeforeOne)
{
    ClLgrPeriod period;
    int32_t first = 0, last = 0;
    EXPECT_EQ(period.GetPeriod(&first, &last), kNotReady);
    EXPECT_EQ(period.SetPeriod(20250331, 20240401), kBadArgument);
    // A span from 4/1 to the next 4/1 covers 366 days; 2/31 is not a date; closing days must lie
    // between 1 and 31.
    EXPECT_EQ(period.SetPeriod(20240401, 20250401), kBadArgument);  // longer than a year
    EXPECT_EQ(period.SetPeriod(20240231, 20250130), kBadArgument);
    EXPECT_EQ(period.SetClosingDay(0), kBadArgument);
    EXPECT_EQ(period.SetClosingDay(32), kBadArgument);
    // A year that begins on a leap day is accepted.
    EXPECT_EQ(period.SetPeriod(20240229, 20250228), 0);
}

TEST(StoreMonthIndex, StoreAndCalendarAgreeForEveryDayOfTheYear)
{
    // The store derives month indexes in SQL; the period class in C++.
    testsupport::LedgoraEnv env;
    auto store = layer::store::OpenStore(env.data() / "d.sqlite", layer::store::StoreKind::DataSet,
                                         layer::store::OpenMode::Create);
    struct Year {
        int32_t first, last;
        int closing;
    } years[] = {{20240321, 20250320, 20}, {20240701, 20250630, 31}, {20241226, 20251225, 25}};
    for (const auto& year : years) {
        SCOPED_TRACE(year.first);
        // Emptying the table lets entry numbers restart at 1 and keeps rows in step with `dates`.
        store->Execute("DELETE FROM journal_entry");
        layer::FiscalCalendar calendar(year.first, year.last, year.closing);
        std::vector<int32_t> dates;
        // Dates step as yyyymmdd integers, which produces values such as 20240332; IsValidDate
        // drops them.
        for (int32_t date = year.first; date <= year.last; ++date)
            if (layer::IsValidDate(date)) dates.push_back(date);
        int64_t number = 1;
        layer::store::Transaction transaction(*store);
        for (int32_t date : dates) {
            layer::store::JournalEntryRow entry;
            entry.entryNo = number++;
            entry.date = date;
            layer::store::JournalEntryTable().Insert(*store, entry);
        }
        // Fills each entry's month index from the calendar's first month and closing day; this
        // runs inside the transaction, before the rows are read.
        layer::store::RefreshDerivedColumns(*store, calendar.FirstMonth(), calendar.closingDay());
        transaction.Commit();
        auto rows = layer::store::Select(*store, layer::store::JournalEntryTable(), "ORDER BY entry_no");
        ASSERT_EQ(rows.size(), dates.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            // Entry numbers were given in date order, so row i belongs to dates[i].
            ASSERT_EQ(rows[i].monthIndex, calendar.MonthIndexOfDate(dates[i])) << dates[i];
            // The date must also fall within the day range that the calendar gives for the index
            // stored by the SQL.
            auto days = calendar.DaysOfIndex(static_cast<int>(rows[i].monthIndex));
            ASSERT_TRUE(dates[i] >= days->first && dates[i] <= days->second) << dates[i];
        }
    }
}
