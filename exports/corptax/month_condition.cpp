// The month condition handed to the collection.
#include "month_condition.h"

#include <cstring>

namespace corptax {

namespace {

constexpr int32_t kMonthIndexItem = 17;
constexpr int16_t kAtLeast = 4;
constexpr int16_t kAtMost = 6;
constexpr int16_t kEqual = 1;
constexpr int16_t kSixteenBits = 2;
constexpr int16_t kAnd = 1;
constexpr int16_t kOr = 2;

void Fill(StFINDINFO& block, int16_t comparison, int16_t value)
{
    block.item = kMonthIndexItem;
    block.comparison = comparison;
    block.width = kSixteenBits;
    block.value = value;
}

}  // namespace

void BuildMonthCondition(StFINDINFO (&blocks)[4], int16_t startIndex, int16_t endIndex, int32_t midYear,
                         bool endIsLastMonth)
{
    // Zero-filling leaves the link of the last filled block at 0, which ends the chain.
    std::memset(blocks, 0, sizeof blocks);
    Fill(blocks[0], kAtLeast, startIndex);
    blocks[0].link = kAnd;
    Fill(blocks[1], kAtMost, endIndex);
    int last = 1;
    // The appended month is joined to the block before it. With end index 6, midYear 1 and the end
    // month last, the blocks read >= start and <= 6 or 15 or 18, filling all four.
    auto append = [&](int16_t month) {
        blocks[last].link = kOr;
        Fill(blocks[++last], kEqual, month);
    };
    if (midYear == 1 && endIndex == 6) append(15);
    if (endIsLastMonth) append(18);
}

}  // namespace corptax
