// The auxiliary area of a data set's record: items by key, ranges refused
// beyond the area or backwards, and item 7.
#include <gtest/gtest.h>

#include <cstring>

#include <services/data_aux.h>

namespace {

// The table maps keys to offset and length in the auxiliary area, for example key 7 to offset 12
// and length 1. Key 32, past the last key in the table (31), still answers 0 but writes neither
// output.
TEST(UtyDataAux, ItemsByKeyAndAnUnknownKeyLeavesTheOutputs)
{
    ClUtyDataAux aux;
    struct Case {
        int32_t key, offset, length;
    };
    const Case cases[] = {{1, 0, 1}, {5, 4, 4}, {6, 8, 4}, {7, 12, 1}, {11, 16, 1}, {22, 27, 1}, {31, 36, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The -7 values show whether GetItemPos wrote its outputs.
        int32_t offset = -7, length = -7;
        EXPECT_EQ(aux.GetItemPos(c.key, &offset, &length), 0);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(length, c.length);
    }
    int32_t offset = -7, length = -7;
    EXPECT_EQ(aux.GetItemPos(32, &offset, &length), 0);
    EXPECT_EQ(offset, -7);
    EXPECT_EQ(length, -7);
}

TEST(UtyDataAux, RangesStayInsideTheArea)
{
    ClUtyDataAux aux;
    StDATAINFO info{};
    // Each of the 256 bytes holds its own index, so a byte read back reveals the offset it came
    // from.
    for (int i = 0; i < 256; ++i) info.aux[i] = static_cast<uint8_t>(i);
    uint8_t buffer[8];
    std::memset(buffer, 0xEE, sizeof buffer);
    EXPECT_EQ(aux.ReadArea(&info, 4, 4, buffer), 0);  // item 5
    EXPECT_EQ(buffer[0], 4);
    EXPECT_EQ(buffer[3], 7);
    EXPECT_EQ(buffer[4], 0xEE);
    EXPECT_EQ(aux.ReadArea(&info, 252, 4, buffer), 0);   // ends at byte 256
    EXPECT_EQ(aux.ReadArea(&info, 253, 4, buffer), -1);  // would end at 257
    // A negative offset is refused. The next line refuses a negative length, and the check of byte
    // 253 shows that a refused write changes nothing.
    EXPECT_EQ(aux.ReadArea(&info, -1, 2, buffer), -1);
    EXPECT_EQ(aux.WriteArea(&info, 255, -2, buffer), -1);
    EXPECT_EQ(info.aux[253], 253);
}

TEST(UtyDataAux, Flag7IsTheLowByteOfItem7)
{
    ClUtyDataAux aux;
    StDATAINFO info{};
    EXPECT_EQ(aux.GetDataFlag7(&info), 0);
    // Only the low byte of 0x101 lands at offset 12, and byte 13 stays 0. A null info answers -1.
    EXPECT_EQ(aux.SetDataFlag7(&info, 0x101), 0);
    EXPECT_EQ(info.aux[12], 1);
    EXPECT_EQ(info.aux[13], 0);
    EXPECT_EQ(aux.GetDataFlag7(&info), 1);
    EXPECT_EQ(aux.GetDataFlag7(nullptr), -1);
}

}  // namespace
