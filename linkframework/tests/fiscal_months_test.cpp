// The fiscal months of a period, the month indexes of chosen months, and
// the checks of chosen months with the month a refusal points at.
#include <gtest/gtest.h>

#include <linkframework/fiscal_months.h>

namespace {

// Months after December count on from 100: March of the next calendar year is 103, so April 2024
// to March 2025 gives 4 and 103.
TEST(FiscalPeriodMonths, EndMonthRunsIntoTheNextCalendarYear)
{
    const struct {
        int32_t start, end;
        int16_t first, last;
    } cases[] = {
        {20240401, 20250331, 4, 103},
        {20240101, 20241231, 1, 12},
        {20241001, 20250331, 10, 103},  // a short first year
        {20240701, 20250630, 7, 106},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        int16_t first = 0, last = 0;
        EXPECT_EQ(FiscalPeriodMonths(c.start, c.end, &first, &last), c.last);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        // With null outputs the last month is still returned.
        EXPECT_EQ(FiscalPeriodMonths(c.start, c.end, nullptr, nullptr), c.last);
    }
}

TEST(FiscalMonthIndexes, CountsFromTheFiscalYearsFirstMonth)
{
    const struct {
        int16_t fiscalStart, fiscalEnd, start, end;
        int16_t startIndex, endIndex;
    } cases[] = {
        {4, 103, 4, 3, 1, 12}, {4, 103, 1, 2, 10, 11}, {4, 103, 10, 12, 7, 9}, {4, 103, 4, 4, 1, 1},
        {1, 12, 1, 12, 1, 12}, {1, 12, 7, 9, 7, 9},    {10, 103, 10, 3, 1, 6}, {10, 103, 11, 1, 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fiscalStart) + "-" + std::to_string(c.fiscalEnd) + ": " +
                     std::to_string(c.start) + "-" + std::to_string(c.end));
        int16_t startIndex = -1, endIndex = -1;
        // Indexes are positions in the fiscal year. With an April start, January is 10 and
        // December 9. With an October start, November is 2 and January 4.
        FiscalMonthIndexes(c.fiscalStart, c.fiscalEnd, c.start, c.end, &startIndex, &endIndex);
        EXPECT_EQ(startIndex, c.startIndex);
        EXPECT_EQ(endIndex, c.endIndex);
    }
    int16_t untouched = -1;
    // With only one output given, that output is left untouched too.
    FiscalMonthIndexes(4, 103, 4, 3, &untouched, nullptr);
    EXPECT_EQ(untouched, -1) << "nothing without both outputs";
}

TEST(CheckChosenMonths, RefusesMonthsOutsideTheYearOrOutOfOrderAtTheRightMonth)
{
    const struct {
        const char* label;
        int32_t first, last;
        int16_t start, end;
        MonthsFault fault;
    } cases[] = {
        {"April to March", 20240401, 20250331, 4, 3, MonthsFault::None},
        {"January to February", 20240401, 20250331, 1, 2, MonthsFault::None},
        {"March to April", 20240401, 20250331, 3, 4, MonthsFault::End},
        {"June to May", 20240401, 20250331, 6, 5, MonthsFault::End},
        {"calendar year, July to June", 20240101, 20241231, 7, 6, MonthsFault::Start},
        {"short year, May outside it", 20241001, 20250331, 5, 3, MonthsFault::Start},
        {"start 0", 20240401, 20250331, 0, 3, MonthsFault::Start},
        {"end 13", 20240401, 20250331, 4, 13, MonthsFault::End},
    };
    // Which month is blamed follows each case: March to April in an April year is refused at its
    // end, while July to June in a calendar year is refused at its start.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CheckChosenMonths(c.first, c.last, c.start, c.end), c.fault);
    }
    // April year, months April to July: end index 4.
    EXPECT_TRUE(EndsBeforeIntroduction(20240401, 20250331, 4, 7, 5));
    // An end index of 4 equal to the fifth argument is not before it, and 0 gives false too.
    EXPECT_FALSE(EndsBeforeIntroduction(20240401, 20250331, 4, 7, 4));
    EXPECT_FALSE(EndsBeforeIntroduction(20240401, 20250331, 4, 7, 0));
}

}  // namespace
