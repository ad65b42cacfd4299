// The month condition: the range joined by "and", then the mid-year and the
// year-end columns joined by "or", in four zero-filled blocks; the chain a
// data set's months make, and how a collection reads it back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <linkframework/month_condition.h>

namespace {

struct Block {
    int16_t comparison;
    int32_t value;
    int16_t link;
};

// The blocks as expected: item 17, 16-bit values, no side; the rest zero.
void ExpectBlocks(const StFINDINFO (&blocks)[4], const std::vector<Block>& expected)
{
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const StFINDINFO& block = blocks[i];
        if (i >= expected.size()) {
            StFINDINFO zero{};
            EXPECT_EQ(std::memcmp(&block, &zero, sizeof zero), 0) << "unused blocks are zero";
            continue;
        }
        // Packed fields are copied out before they are compared.
        int32_t item = block.item, value = block.value;
        int16_t comparison = block.comparison, width = block.width, link = block.link, side = block.side;
        EXPECT_EQ(item, 17);
        EXPECT_EQ(comparison, expected[i].comparison);
        EXPECT_EQ(width, 2);
        EXPECT_EQ(value, expected[i].value);
        EXPECT_EQ(link, expected[i].link);
        EXPECT_EQ(side, 0);
    }
}

TEST(BuildMonthCondition, AddsTheMidYearAndYearEndBlocksWhenTheyApply)
{
    const struct {
        const char* label;
        int16_t start, end;
        int32_t midYear;
        bool last;
        std::vector<Block> blocks;
    } cases[] = {
        {"a range", 3, 5, 1, false, {{4, 3, 1}, {6, 5, 0}}},
        {"year end", 1, 12, 0, true, {{4, 1, 1}, {6, 12, 2}, {1, 18, 0}}},
        {"mid-year at index 6", 1, 6, 1, false, {{4, 1, 1}, {6, 6, 2}, {1, 15, 0}}},
        {"no mid-year column", 1, 6, 0, false, {{4, 1, 1}, {6, 6, 0}}},
        {"mid-year setting other than 1", 1, 6, 2, false, {{4, 1, 1}, {6, 6, 0}}},
        {"both, mid-year first", 1, 6, 1, true, {{4, 1, 1}, {6, 6, 2}, {1, 15, 2}, {1, 18, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        StFINDINFO blocks[4];
        std::memset(blocks, 0x5A, sizeof blocks);
        BuildMonthCondition(blocks, c.start, c.end, c.midYear, c.last);
        ExpectBlocks(blocks, c.blocks);
    }
}

TEST(MakeFindInfo, TurnsTheCalendarMonthsOfTheDataSetsYearIntoTheChain)
{
    const struct {
        const char* label;
        int32_t first, last, midYear;
        int16_t start, end;
        std::vector<Block> blocks;
    } cases[] = {
        // July is index 4 and September index 6 of an April year.
        {"July to September, mid-year kept", 20240401, 20250331, 1, 7, 9, {{4, 4, 1}, {6, 6, 2}, {1, 15, 0}}},
        {"the whole April year", 20240401, 20250331, 0, 4, 3, {{4, 1, 1}, {6, 12, 2}, {1, 18, 0}}},
        {"a calendar year to November", 20240101, 20241231, 0, 1, 11, {{4, 1, 1}, {6, 11, 0}}},
        // October to March: March is index 6 and closes the year.
        {"a six-month year", 20241001, 20250331, 1, 10, 3, {{4, 1, 1}, {6, 6, 2}, {1, 15, 2}, {1, 18, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        StDATAINFO dataSet{};
        dataSet.fiscalFirstDay = c.first;
        dataSet.fiscalLastDay = c.last;
        dataSet.midYear = c.midYear;
        StFINDINFO blocks[4];
        std::memset(blocks, 0x5A, sizeof blocks);
        MakeFindInfo(blocks, dataSet, c.start, c.end);
        ExpectBlocks(blocks, c.blocks);
    }
}

// One rule for every export: the year-end column counts wherever the chain
// puts 18 (third block, or fourth behind the mid-year block), and the
// mid-year column only at end index 6 of a data set that keeps it.
TEST(ReadChosenMonths, FindsTheYearEndInTheThirdOrFourthBlock)
{
    const struct {
        const char* label;
        int16_t start, end;
        int32_t midYear;
        bool last;
        bool yearEnd;
    } cases[] = {
        {"a range", 3, 5, 1, false, false},
        {"year end third", 1, 12, 0, true, true},
        {"year end behind the mid-year block", 1, 6, 1, true, true},
        {"mid-year block alone", 1, 6, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        StFINDINFO blocks[4];
        BuildMonthCondition(blocks, c.start, c.end, c.midYear, c.last);
        ChosenMonths months = ReadChosenMonths(blocks);
        EXPECT_EQ(months.startIndex, c.start);
        EXPECT_EQ(months.endIndex, c.end);
        EXPECT_EQ(months.yearEnd, c.yearEnd);
    }
    StFINDINFO ended[4];
    BuildMonthCondition(ended, 1, 5, 0, false);
    ended[2].value = kYearEndMonth;
    EXPECT_FALSE(ReadChosenMonths(ended).yearEnd) << "a block behind the chain's end is not read";

    ChosenMonths toSixth{1, 6};
    EXPECT_TRUE(toSixth.TakesMidYear(1));
    EXPECT_FALSE(toSixth.TakesMidYear(0));
    EXPECT_FALSE(toSixth.TakesMidYear(2));
    EXPECT_FALSE((ChosenMonths{1, 7}).TakesMidYear(1)) << "only at end index 6";
    ChosenMonths whole = ReadChosenMonths(nullptr);
    EXPECT_EQ(whole.startIndex, 1);
    EXPECT_EQ(whole.endIndex, 12);
    EXPECT_FALSE(whole.yearEnd);
}

}  // namespace
