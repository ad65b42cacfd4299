// The fiscal months of a period and the month indexes of chosen months.
#include <gtest/gtest.h>

#include <linkframework/fiscal_months.h>

namespace {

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
        FiscalMonthIndexes(c.fiscalStart, c.fiscalEnd, c.start, c.end, &startIndex, &endIndex);
        EXPECT_EQ(startIndex, c.startIndex);
        EXPECT_EQ(endIndex, c.endIndex);
    }
    int16_t untouched = -1;
    FiscalMonthIndexes(4, 103, 4, 3, &untouched, nullptr);
    EXPECT_EQ(untouched, -1) << "nothing without both outputs";
}

}  // namespace
