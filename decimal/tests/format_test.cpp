// Formatting into the value's own buffer: the value is rounded in place first, zero loses its
// minus, and the text agrees with exact rounding of the units.
#include <decimal/decimal.h>
#include <gtest/gtest.h>

#include "reference.h"

using namespace decimal_test;

TEST(DecimalFormat, Texts)
{
    struct Case {
        _CDecimal value;
        // after holds the fields expected once Format has rounded the value in place.
        int decimals, mode;
        const char* text;
        Fields after;
    };
    const Case cases[] = {
        {Make(1234, 5678), 2, 0, "1234.57", {1234, 5700, 1}},
        {Make(0, 40, -1), 2, 0, "0.00", {0, 0, 1}},  // -0.004 loses its minus
        {Make(0, 5000), 0, 0, "1", {1, 0, 1}},
        {_CDecimal("1.23456"), 4, 0, "1.2346", {1, 2346, 1}},
        {Make(0, 4000, -1), 0, 0, "0", {0, 0, 1}},  // -0.4 becomes +0
        {Make(0, 0, -1), 0, 0, "0", {0, 0, 1}},
        {Make(12, 3000, -1), 3, 0, "-12.300", {12, 3000, -1}},
        {Make(0, 500), 1, 0, "0.1", {0, 1000, 1}},
        {Make(7, 7), 3, 2, "7.000", {7, 0, 1}},
        {Make(0, 12), 4, 0, "0.0012", {0, 12, 1}},
        {Make(5, 0, -1), 1, 1, "-5.0", {5, 0, -1}},
        {Make(2, 1), 0, 1, "3", {3, 0, 1}},
        {Make(1, 2600), 1, 3, "1.2", {1, 2600, 1}},       // mode 3 refused: cut, value unrounded
        {Make(1, 2600), 1, 65536, "1.2", {1, 2600, 1}},   // not cut down to mode 0 either
        {Make(2, 5000), -1, 0, "3", {3, 0, 1}},           // digit 0 rounds as digit 1
        {Make(1, 123456), 2, 3, "1.12", {1, 123456, 1}},  // a fraction set past 9999: its leading digits
        {Make(0, 98765, -1), 4, 3, "-0.9876", {0, 98765, -1}},
        {Make(~0ull, 9999, -1), 4, 0, "-18446744073709551615.9999", {~0ull, 9999, -1}},  // widest text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.value) + " decimals " + std::to_string(c.decimals) + " mode " +
                     std::to_string(c.mode));
        _CDecimal value = c.value;
        // Format writes into value.text and returns a pointer to that buffer, not to a separate
        // string.
        const char* text = value.Format(c.decimals, c.mode, 0, 0);
        ASSERT_EQ(text, value.text);
        EXPECT_STREQ(text, c.text);
        ExpectFields(value, c.after);
    }
}

TEST(DecimalFormat, MoreThanFourDecimalsGivesNullAfterZeroLosesItsMinus)
{
    _CDecimal value = Make(1, 3456);
    // A good Format leaves its text and its rounded value behind. The failed five-decimal call
    // below changes neither, so the value stays 1.3500 and the text stays "1.35".
    ASSERT_STREQ(value.Format(2, 0), "1.35");  // leaves "1.35" in the buffer
    EXPECT_EQ(value.Format(5, 0), nullptr);
    ExpectFields(value, {1, 3500, 1});
    EXPECT_STREQ(value.text, "1.35");

    _CDecimal minusZero = Make(0, 0, -1);
    // Even an out-of-range decimal count still turns minus zero into +0 before returning nullptr.
    EXPECT_EQ(minusZero.Format(65536, 0), nullptr);
    ExpectFields(minusZero, {0, 0, 1});
}

TEST(DecimalFormat, RoundingErrorPassesThroughAfterTheValueIsRounded)
{
    // At zero decimals, half up carries 999999999999999999.9999 to 10^18 wholes. That rounding is
    // stored before the range error is thrown, and the fields check below confirms it.
    _CDecimal value = Make(999'999'999'999'999'999ull, 9999);
    ExpectThrowsMinusOne([&] { value.Format(0, 0); });
    ExpectFields(value, {1'000'000'000'000'000'000ull, 0, 1});
}

TEST(DecimalFormat, EachValueKeepsItsOwnText)
{
    // Each value formats into its own buffer, so formatting second leaves firstText still reading
    // "1.0".
    _CDecimal first = Make(1, 0), second = Make(2, 0, -1);
    const char* firstText = first.Format(1, 0);
    const char* secondText = second.Format(2, 0);
    EXPECT_STREQ(firstText, "1.0");
    EXPECT_STREQ(secondText, "-2.00");
}

TEST(DecimalFormat, PropertyAgreesWithExactRoundingOfTheUnits)
{
    AmountGenerator generator(0x5EED0006);
    for (int round = 0; round < kPropertyRounds; ++round) {
        int64_t units = generator.Units();
        // Decimal counts run from 0 to 4 and modes from 0 to 2, the ranges for which Format gives
        // text.
        int decimals = static_cast<int>(generator.Below(5));
        int mode = static_cast<int>(generator.Below(3));
        SCOPED_TRACE(std::to_string(units) + " units, decimals " + std::to_string(decimals) + " mode " +
                     std::to_string(mode));
        // Rounded to 10^(4 - decimals) units on the magnitude, then written digit by digit.
        UInt128 rounded = RoundMagnitude(Magnitude(units), PowerOfTen(4 - decimals), mode);
        // The minus sign is expected only when the rounded magnitude is nonzero, matching the rule
        // that zero loses its minus.
        std::string expected = (units < 0 && rounded != 0 ? "-" : "") + ToString(rounded / kUnits);
        if (decimals > 0) {
            // Adding 10000 and dropping the first character pads the fraction to four digits: 12
            // units become "10012" and then "0012".
            std::string fourDigits = ToString(rounded % kUnits + kUnits).substr(1);
            expected += "." + fourDigits.substr(0, static_cast<size_t>(decimals));
        }
        _CDecimal value = MakeUnits(units);
        const char* text = value.Format(decimals, mode);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text), expected);
        if (HasFailure()) break;
    }
}
