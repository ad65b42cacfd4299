// Reading decimals from text: the blanks, minus, comma and five-decimal rules, and text that
// stops early or holds no number at all.
#include <decimal/decimal.h>
#include <gtest/gtest.h>

#include "reference.h"

using namespace decimal_test;

TEST(DecimalParse, TextRules)
{
    struct Case {
        const char* text;
        Fields expected;
    };
    const Case cases[] = {
        {"  -1,234.5", {1234, 5000, -1}},
        {"-.5", {0, 5000, 1}},  // the minus counts only right before a digit
        {"- 5", {0, 0, 1}},
        {"-5", {5, 0, -1}},
        {"-0", {0, 0, -1}},  // minus zero
        {"1.99995", {2, 0, 1}},
        {"1.234567", {1, 2346, 1}},        // 23456 rounds to 2346; the 7 is not read
        {"1,234.56789", {1234, 5679, 1}},  // 56789 rounds to 5679
        {"0.00004", {0, 0, 1}},
        {"-0.00005", {0, 1, -1}},
        {"3.1x9", {3, 1000, 1}},  // the fraction stops at the x
        {"1.2.3", {1, 2000, 1}},
        {"12a3", {12, 0, 1}},
        {"12,,34", {1234, 0, 1}},
        {" ,5", {5, 0, 1}},
        {"+5", {0, 0, 1}},
        {"\t5", {0, 0, 1}},  // only the space is a blank
        {"abc", {0, 0, 1}},
        {"", {0, 0, 1}},
        {"123456789012345678", {123456789012345678ull, 0, 1}},  // beyond 14 digits, held exactly
        // 10^20 - 1 wraps modulo 2^64: 99999999999999999999 - 5 * 18446744073709551616
        {"99999999999999999999", {7766279631452241919ull, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        ExpectFields(_CDecimal(c.text), c.expected);
    }
}

TEST(DecimalParse, NullTextIsZero)
{
    ExpectFields(_CDecimal(static_cast<const char*>(nullptr)), {0, 0, 1});
}

TEST(DecimalParse, SetTextAssignsTheValueAndKeepsTheText)
{
    _CDecimal value = Make(5, 0);
    ASSERT_STREQ(value.Format(1, 0), "5.0");
    EXPECT_EQ(&value.SetText("-2.5"), &value);
    ExpectFields(value, {2, 5000, -1});
    EXPECT_STREQ(value.text, "5.0");
}
