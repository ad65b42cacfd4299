// The month condition: the range joined by "and", then the mid-year and the
// year-end columns joined by "or", in four zero-filled blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "month_condition.h"

namespace {

// Expected comparison, value and link of one block. Item 17, width 2 and side 0 are the same in
// every block and are checked directly.
struct Block {
    int16_t comparison;
    int32_t value;
    int16_t link;
};

TEST(BuildMonthCondition, AddsTheMidYearAndYearEndBlocksWhenTheyApply)
{
    // Blocks 0 and 1 always hold start and end, joined by link 1. A mid-year block with value 15
    // is added only when midYear is 1 and end is 6. A year-end block with value 18 is added only
    // when last is true. Each block before an added one gets link 2, and the final block's link is
    // 0.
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
        // Filling the blocks with 0x5A first shows that the function itself zeroes every block it
        // does not use.
        std::memset(blocks, 0x5A, sizeof blocks);
        corptax::BuildMonthCondition(blocks, c.start, c.end, c.midYear, c.last);
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const StFINDINFO& block = blocks[i];
            if (i >= c.blocks.size()) {
                StFINDINFO zero{};
                EXPECT_EQ(std::memcmp(&block, &zero, sizeof zero), 0) << "unused blocks are zero";
                continue;
            }
            // Packed fields are copied out before they are compared.
            int32_t item = block.item, value = block.value;
            int16_t comparison = block.comparison, width = block.width, link = block.link, side = block.side;
            EXPECT_EQ(item, 17);
            EXPECT_EQ(comparison, c.blocks[i].comparison);
            EXPECT_EQ(width, 2);
            EXPECT_EQ(value, c.blocks[i].value);
            EXPECT_EQ(link, c.blocks[i].link);
            EXPECT_EQ(side, 0);
        }
    }
}

}  // namespace
