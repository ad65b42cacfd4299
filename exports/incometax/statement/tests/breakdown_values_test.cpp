// The value rules of the breakdown lists: amounts truncated to whole yen,
// person amounts, counts, areas and quantities kept as text.
#include <gtest/gtest.h>

#include <testsupport/yen.h>

#include "breakdown_values.h"

using namespace incometax::statement;
using testsupport::Yen;

TEST(BreakdownValues, AmountsCountsAndAreas)
{
    // Whole yen toward zero; under one yen either way is empty.
    EXPECT_EQ(AmountText(-12345678), "-1234");
    EXPECT_EQ(AmountText(-1234567), "-123");
    EXPECT_EQ(AmountText(9999), "");
    EXPECT_EQ(AmountText(-9999), "");
    // No range is applied: what the books hold is written.
    EXPECT_EQ(AmountText(Yen(999999999999)), "999999999999");
    EXPECT_EQ(AmountText(Yen(-100000000000)), "-100000000000");
    EXPECT_EQ(AmountText(Yen(1000000000000)), "1000000000000");
    EXPECT_EQ(PersonAmountText(0, true), "0");
    EXPECT_EQ(PersonAmountText(9999, true), "0");
    EXPECT_EQ(PersonAmountText(Yen(5), false), "");
    EXPECT_EQ(CountText(0), "");
    EXPECT_EQ(CountText(-3), "-3");
    EXPECT_EQ(AreaText(1234560, 2), "123.46");
    EXPECT_EQ(AreaText(10, 2), "0.00");
    EXPECT_EQ(AreaText(0, 2), "");
    EXPECT_EQ(AreaText(102500, 1), "10.3");
    EXPECT_EQ(AreaText(100, 1), "0.0");
}

TEST(BreakdownValues, QuantitiesTakeHalfWidthDigitsOnly)
{
    const struct {
        const char* text;
        const char* written;
        bool notDigits;
        bool overLimit;
        bool taken;
    } cases[] = {
        {"0001234", "1234", false, false, true},
        {"0", "", false, false, false},
        {"", "", false, false, false},
        {"9999999", "9999999", false, false, true},
        {"12345678", "12345678", false, true, true},
        {"9999999999", "9999999999", false, true, true},
        {"１２３", "", true, false, false},
        {"12.5", "", true, false, false},
        {"1,000", "", true, false, false},
        {" 12", "", true, false, false},
        {"300kg", "", true, false, false},
        {"-5", "", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        StQuantity quantity = ReadQuantity(c.text);
        EXPECT_EQ(quantity.text, c.written);
        EXPECT_EQ(quantity.notDigits, c.notDigits);
        EXPECT_EQ(quantity.number > kQuantityLimit, c.overLimit);
        EXPECT_EQ(quantity.taken(), c.taken);
    }
}

TEST(BreakdownValues, FieldsReadToTheirNulOrEnd)
{
    char full[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(Text(full), "abcd");
    char use[22] = "1234567890A宅";
    // 13 bytes whose 12th is the first byte of 宅: 11 remain.
    EXPECT_EQ(FieldCut(use, 12), "1234567890A");
    EXPECT_EQ(FieldCut(use, 30), use);
}
