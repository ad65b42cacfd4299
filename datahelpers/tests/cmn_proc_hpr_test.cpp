// The shared data helper: era lookups at their boundaries, the date styles,
// the date splitter and the fiscal period of the selected data set.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <datahelpers/cmn_proc_hpr.h>
#include <ledgerheart/store_access.h>
#include <noticedesk/msg_mgr.h>

#include "data_fixture.h"

namespace {

class CmnProcHpr : public ::testing::Test {
protected:
    // Each test gets data with data set 1 selected and its fiscal year, which the period tests
    // read.
    void SetUp() override
    {
        linktest::BuildData(env,
                            u8"select ann dataset=1\n"
                            u8"dataset 1 \"法人\"\n"
                            u8"fiscal-year 2024-04-01 2025-03-31\n");
    }
    void TearDown() override
    {
        // Closing the stores and releasing the data manager keeps one test's data from reaching
        // the next.
        layer::CloseLedgerStores();
        ClDataMgr::Release();
    }
    testsupport::LedgoraEnv env;
};

TEST_F(CmnProcHpr, FindEraTakesTheLastEraBeginningOnOrBeforeTheDate)
{
    // Cases sit on era boundaries: 20190430 is the last day of 平成, 20190501 the first of 令和;
    // 99991231 gives 9999 - 2019 + 1 = 7981; 18671231 lies before the first era and 100000101
    // above the last accepted date.
    const struct {
        int32_t date;
        int32_t result;
        const char* name;
        int32_t year;
    } cases[] = {
        {20190501, 0, "令和", 1},    {20190430, 0, "平成", 31}, {19890108, 0, "平成", 1},
        {18680101, 0, "明治", 1},    {20240401, 0, "令和", 6},  {18671231, -1, "", 0},
        {99991231, 0, "令和", 7981}, {100000101, -1, "", 0},
    };
    // The lookup over a table read once answers as the one that reads it.
    std::vector<StGENGOINFO> table;
    ASSERT_EQ(ClCmnProcHpr().LoadEras(&table), 0);
    // The test data's era table holds five eras.
    EXPECT_EQ(table.size(), 5u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        ClCmnProcHpr helper;
        StGENGOINFO era{};
        int32_t year = 0;
        // Both lookups must agree on result, name and year; on -1 era and year stay as they were
        // set.
        EXPECT_EQ(helper.FindEra(c.date, &era, &year), c.result);
        EXPECT_STREQ(era.name, c.name);
        EXPECT_EQ(year, c.year);
        StGENGOINFO fromTable{};
        year = 0;
        EXPECT_EQ(ClCmnProcHpr::FindEra(table, c.date, &fromTable, &year), c.result);
        EXPECT_STREQ(fromTable.name, c.name);
        EXPECT_EQ(year, c.year);
    }
}

TEST_F(CmnProcHpr, AnEraTableThatCannotBeReadIsRecordedAndLeftEmpty)
{
    // Starting with one entry shows that a failed read empties the table.
    std::vector<StGENGOINFO> table(1);
    // A missing management database makes the era read fail; it is reset before the checks so
    // later reads are unaffected.
    layer::UseManagementDatabase(env.data() / "gone.sqlite");
    ClMsgMgr::SetLastError(0, nullptr, 0);
    EXPECT_EQ(ClCmnProcHpr().LoadEras(&table), -1);
    layer::UseManagementDatabase({});
    EXPECT_TRUE(table.empty());
    EXPECT_NE(layer::LastRecordedError().code, 0);
    char name[8] = "#";
    // The emptied table finds no era and leaves the buffer alone.
    EXPECT_EQ(ClCmnProcHpr::GetEraName(table, 20240401, name, nullptr), -1);
    EXPECT_STREQ(name, "#");
}

TEST_F(CmnProcHpr, FormatDateStyles)
{
    // Style 3 without the pad gives 2024/4/1 like style 2, as the pad never cuts a four-digit
    // year; 18000101 lies before the first era.
    const struct {
        int32_t date;
        int style;
        int zeroPad;
        const char* text;
    } cases[] = {
        {20240401, 0, 1, "令和6年4月1日"},
        {20240401, 1, 1, "R.06/04/01"},
        {20240401, 1, 0, "R.6/4/1"},
        {20240401, 2, 1, "2024/04/01"},
        {20240401, 2, 0, "2024/4/1"},
        {20240401, 3, 1, "2024/04/01"},
        {20240401, 3, 0, "2024/4/1"},
        {20240401, 4, 0, "2024年4月1日"},
        {20190501, 5, 1, "令和元年5月1日"},
        {20190501, 0, 1, "令和1年5月1日"},
        {20240401, 6, 1, ""},
        {18000101, 0, 1, ""},
    };
    std::vector<StGENGOINFO> table;
    ASSERT_EQ(ClCmnProcHpr().LoadEras(&table), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.date) + " style " + std::to_string(c.style));
        ClCmnProcHpr helper;
        EXPECT_STREQ(helper.FormatDate(c.date, c.style, c.zeroPad), c.text);
        EXPECT_STREQ(ClCmnProcHpr::FormatDate(table, c.date, c.style, c.zeroPad), c.text) << "over the table";
    }
}

TEST(SplitDate, TellsFullDatesFromYearMonthAndYearOnly)
{
    const struct {
        int32_t date;
        int result;
        int32_t year, month, day;
    } cases[] = {
        {20240401, 0, 2024, 4, 1}, {20240400, 1, 2024, 4, 0},   {20240000, 2, 2024, 0, 0},
        {0, -1, 0, 0, 0},          {20241332, 0, 2024, 13, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        // Outputs start at -9 so each case shows they were written; 20241332 shows the calendar
        // goes unchecked.
        int32_t year = -9, month = -9, day = -9;
        EXPECT_EQ(SplitDate(c.date, &year, &month, &day), c.result);
        EXPECT_EQ(year, c.year);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(day, c.day);
    }
    EXPECT_EQ(SplitDate(20240401, nullptr, nullptr, nullptr), 0);
}

TEST_F(CmnProcHpr, GetEraNameCopiesTheNameOrLeavesTheBuffer)
{
    ClCmnProcHpr helper;
    char name[16];
    // Filled with '#' so an untouched buffer can be seen; 19261225 is the first day of 昭和, hence
    // year 1.
    std::memset(name, '#', sizeof name);
    int32_t year = 0;
    EXPECT_EQ(helper.GetEraName(19261225, name, &year), 0);
    EXPECT_STREQ(name, "昭和");
    EXPECT_EQ(year, 1);
    std::memset(name, '#', sizeof name);
    EXPECT_EQ(helper.GetEraName(18000101, name, nullptr), -1);
    EXPECT_EQ(name[0], '#');
}

TEST_F(CmnProcHpr, GetFiscalPeriodOfTheSelectedDataSet)
{
    ClCmnProcHpr helper;
    int32_t first = -1, last = -1;
    EXPECT_EQ(helper.GetFiscalPeriod(&first, &last), 0);
    EXPECT_EQ(first, 20240401);
    EXPECT_EQ(last, 20250331);
}

TEST(CmnProcHprWithoutSelection, GetFiscalPeriodFailsWithZeroDates)
{
    testsupport::LedgoraEnv env;
    // Without a select line no data set is selected and no period can be had: -1004 recorded from
    // CmnProcHpr, both dates 0.
    linktest::BuildData(env, u8"dataset 1\nfiscal-year 2024-04-01 2025-03-31\n");
    ClCmnProcHpr helper;
    int32_t first = -1, last = -1;
    EXPECT_EQ(helper.GetFiscalPeriod(&first, &last), -1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(layer::LastRecordedError().source, "CmnProcHpr");
    EXPECT_EQ(layer::LastRecordedError().code, -1004);
    // Built without the fixture, so the test cleans up itself.
    layer::CloseLedgerStores();
    ClDataMgr::Release();
}

}  // namespace
