// The columns of an account-sum row: the blocks the tax flag chooses, every
// column from its place in the record.
#include <gtest/gtest.h>

#include <cstring>

#include <linkframework/sum_columns.h>

namespace {

TEST(SumColumns, TheTaxFlagChoosesTheBlocks)
{
    // Each amount tells its block (1-4) and column: block * 100 + column.
    uint8_t bytes[sizeof(StKAMOKUSUMINFO)] = {};
    const size_t blocks[] = {152, 272, 392, 512};
    for (int block = 0; block < 4; ++block)
        for (int column = 0; column < kSumColumns; ++column) {
            int64_t amount = (block + 1) * 100 + column;
            std::memcpy(bytes + blocks[block] + 8 * column, &amount, sizeof amount);
        }
    StKAMOKUSUMINFO row;
    std::memcpy(&row, bytes, sizeof row);
    const struct {
        int32_t flag;
        int64_t debitBlock, creditBlock;
    } cases[] = {{0, 100, 300}, {1, 200, 400}, {2, 100, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        StSumColumns columns = SumColumnsOf(row, c.flag);
        for (int column = 0; column < kSumColumns; ++column) {
            EXPECT_EQ(columns.debit[column], c.debitBlock + column);
            EXPECT_EQ(columns.credit[column], c.creditBlock + column);
        }
    }
}

}  // namespace
