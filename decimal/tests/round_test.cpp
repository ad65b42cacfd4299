// Rounding in place at a decimal or a power of ten, in the three modes, on the magnitude with
// the sign kept; refusals, the range test, and agreement with exact rounding of the units.
#include <decimal/decimal.h>
#include <gtest/gtest.h>

#include "reference.h"

using namespace decimal_test;

TEST(DecimalRound, ModesAndDigits)
{
    struct Case {
        _CDecimal value;
        int16_t mode, digit;
        Fields expected;
    };
    const Case cases[] = {
        {Make(2, 3450), 0, 3, {2, 3500, 1}},      // 2.345 -> 2.35
        {Make(2, 3450), 1, 2, {2, 4000, 1}},      // 2.345 -> 2.4
        {Make(2, 3450, -1), 2, 1, {2, 0, -1}},    // -2.345 -> -2
        {Make(1234, 5000), 0, -2, {1200, 0, 1}},  // 1234.5 -> 1200
        {Make(1250, 0), 0, -2, {1300, 0, 1}},     // 1250 -> 1300
        {Make(1200, 1), 1, -2, {1300, 0, 1}},     // 1200.0001 -> 1300
        {Make(1200, 0), 1, -2, {1200, 0, 1}},     // already a multiple
        {Make(1249, 9999), 0, -1, {1250, 0, 1}},  // (1249 + 5) / 10 * 10
        {Make(1244, 9999), 0, -1, {1240, 0, 1}},  // the fraction plays no part
        {Make(2, 5000), 0, 0, {3, 0, 1}},         // digit 0 acts as digit 1
        {Make(9, 9999), 0, 1, {10, 0, 1}},        // the fraction carries
        {Make(9, 9991), 1, 4, {10, 0, 1}},        // 9.9991 up at the fourth decimal -> 10.000
        {Make(1, 2345), 2, 4, {1, 2340, 1}},      // 1.2345 -> 1.234
        {Make(1, 2341), 1, 4, {1, 2350, 1}},      // 1.2341 -> 1.235
        {Make(1, 2345), 0, 4, {1, 2350, 1}},      // 1.2345 -> 1.235
        {Make(0, 5000, -1), 2, 1, {0, 0, -1}},    // -0.5 down -> minus zero
        {Make(0, 4999, -1), 0, 1, {0, 0, -1}},    // -0.4999 half up -> minus zero
        {Make(0, 1, -1), 1, 1, {1, 0, -1}},       // up is away from zero
        {Make(999'999'999'999ull, 0), 1, -12, {1'000'000'000'000ull, 0, 1}},
        {Make(0, 1), 1, -12, {1'000'000'000'000ull, 0, 1}},
        {Make(499'999'999'999ull, 9999), 0, -12, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.value) + " mode " + std::to_string(c.mode) + " digit " +
                     std::to_string(c.digit));
        _CDecimal value = c.value;
        EXPECT_EQ(value.Round(c.mode, c.digit), 1);
        ExpectFields(value, c.expected);
    }
}

TEST(DecimalRound, RefusesBadModeOrDigit)
{
    struct Case {
        int16_t mode, digit;
    };
    const Case cases[] = {{0, 5}, {0, -13}, {3, 1}, {-1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " digit " + std::to_string(c.digit));
        _CDecimal value = Make(2, 3456, -1);
        EXPECT_EQ(value.Round(c.mode, c.digit), 0);
        ExpectFields(value, {2, 3456, -1});
    }
}

TEST(DecimalRound, ThrowsAtTenToThe18AfterStoringTheRounding)
{
    const uint64_t limit = 1'000'000'000'000'000'000ull;
    _CDecimal carried = Make(limit - 1, 5000, -1);
    ExpectThrowsMinusOne([&] { carried.Round(0, 1); });
    ExpectFields(carried, {limit, 0, -1});

    _CDecimal roundedUp = Make(limit - 1, 0);
    ExpectThrowsMinusOne([&] { roundedUp.Round(0, -12); });
    ExpectFields(roundedUp, {limit, 0, 1});

    _CDecimal alreadyBeyond = Make(limit, 0);
    ExpectThrowsMinusOne([&] { alreadyBeyond.Round(2, 1); });

    // The last carry of a 64-bit integer part is seen, not wrapped to 0.
    _CDecimal widest = Make(~0ull, 9999);
    ExpectThrowsMinusOne([&] { widest.Round(1, 1); });

    _CDecimal below = Make(limit - 1, 4999);
    EXPECT_EQ(below.Round(0, 1), 1);
    ExpectFields(below, {limit - 1, 0, 1});
}

TEST(DecimalRound, PropertyAgreesWithExactRoundingOfTheUnits)
{
    AmountGenerator generator(0x5EED0005);
    for (int round = 0; round < kPropertyRounds; ++round) {
        int64_t units = generator.Units();
        auto mode = static_cast<int16_t>(generator.Below(3));
        auto digit = static_cast<int16_t>(static_cast<int>(generator.Below(17)) - 12);
        SCOPED_TRACE(std::to_string(units) + " units, mode " + std::to_string(mode) + " digit " +
                     std::to_string(digit));
        // The quantum in units: 10^(5 - digit) for digits 1..4 (0 as 1), 10^(4 - digit) below 0.
        int exponent = digit >= 0 ? 5 - (digit == 0 ? 1 : digit) : 4 - digit;
        UInt128 rounded = RoundMagnitude(Magnitude(units), PowerOfTen(exponent), mode);
        _CDecimal value = MakeUnits(units);
        ASSERT_EQ(value.Round(mode, digit), 1);
        // The sign stays, even on a zero result.
        ExpectFields(value, {static_cast<uint64_t>(rounded / kUnits), static_cast<uint32_t>(rounded % kUnits),
                             static_cast<int16_t>(units < 0 ? -1 : 1)});
        if (HasFailure()) break;
    }
}
