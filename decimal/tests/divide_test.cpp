// Quotients by a decimal, a double and a long: long division to five decimals with the fifth
// rounded half up, and a zero divisor refused with -1.
#include <decimal/decimal.h>
#include <gtest/gtest.h>

#include <limits>

#include "reference.h"

using namespace decimal_test;

TEST(DecimalDivide, Quotients)
{
    // Each quotient is worked to five decimals and then rounded half up. For 1/3 the decimals
    // 33333 give 0.3333, and for 2/3 the decimals 66666 give 0.6667. For -1/8 the decimals 12500
    // give 0.1250.
    const BinaryCase cases[] = {
        {"1 / 3", Make(1, 0), Make(3, 0), {0, 3333, 1}},
        {"2 / 3", Make(2, 0), Make(3, 0), {0, 6667, 1}},
        {"-1 / 8", Make(1, 0, -1), Make(8, 0), {0, 1250, -1}},
        {"9.9999 / 5: decimals 99998 carry", Make(9, 9999), Make(5, 0), {2, 0, 1}},
        {"1 / 7: decimals 14285", Make(1, 0), Make(7, 0), {0, 1429, 1}},
        {"10 / -0.4", Make(10, 0), Make(0, 4000, -1), {25, 0, -1}},
        {"-6 / -4", Make(6, 0, -1), Make(4, 0, -1), {1, 5000, 1}},
        {"0 / -5", Make(0, 0), Make(5, 0, -1), {0, 0, 1}},
        {"-0.0001 / 3 rounds to +0", Make(0, 1, -1), Make(3, 0), {0, 0, 1}},
        {"0.0001 / 2: 0.00005 rounds up", Make(0, 1), Make(2, 0), {0, 1, 1}},
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFields(_CDecimal::Divide(c.a, c.b), c.expected);
    }
}

TEST(DecimalDivide, ByDoubleAndByLong)
{
    // The divisor is a double; 1234 / 1000.0 gives 1.234, stored with four decimals as 1.2340.
    ExpectFields(_CDecimal::DivideByDouble(Make(1, 0), 0.5), {2, 0, 1});
    ExpectFields(_CDecimal::DivideByDouble(Make(10, 0), -4.0), {2, 5000, -1});
    ExpectFields(_CDecimal::DivideByDouble(Make(1234, 0), 1000.0), {1, 2340, 1});

    struct Case {
        const char* name;
        _CDecimal value;
        int32_t n;
        Fields expected;
    };
    const Case cases[] = {
        {"3 / -2", Make(3, 0), -2, {1, 5000, -1}},
        {"-1048576 / 1048576", Make(1048576, 0, -1), 1048576, {1, 0, -1}},
        {"-7 / INT32_MIN rounds to +0", Make(7, 0, -1), std::numeric_limits<int32_t>::min(), {0, 0, 1}},
        {"2 / 3", Make(2, 0), 3, {0, 6667, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _CDecimal value = c.value;
        // DivideAssignLong divides in place and returns a reference to the same object.
        EXPECT_EQ(&value.DivideAssignLong(c.n), &value);
        ExpectFields(value, c.expected);
    }
}

TEST(DecimalDivide, ZeroDivisorThrowsAndLeavesTheValue)
{
    ExpectThrowsMinusOne([] { _CDecimal::Divide(Make(1, 0), Make(0, 0)); });
    ExpectThrowsMinusOne([] { _CDecimal::Divide(Make(1, 0), Make(0, 0, -1)); });
    ExpectThrowsMinusOne([] { _CDecimal::DivideByDouble(Make(1, 0), 0.0); });
    // -0.00004 becomes minus zero at four decimals, and that divisor is refused just as 0.0 is.
    // 1e14 and NaN are refused because they cannot be turned into a decimal at all.
    ExpectThrowsMinusOne([] { _CDecimal::DivideByDouble(Make(1, 0), -0.00004); });  // becomes minus zero
    ExpectThrowsMinusOne([] { _CDecimal::DivideByDouble(Make(1, 0), 1e14); });
    ExpectThrowsMinusOne(
        [] { _CDecimal::DivideByDouble(Make(1, 0), std::numeric_limits<double>::quiet_NaN()); });
    _CDecimal value = Make(3, 5000, -1);
    ExpectThrowsMinusOne([&] { value.DivideAssignLong(0); });
    // The throw happens before anything is stored, so the value keeps -3.5.
    ExpectFields(value, {3, 5000, -1});
}

TEST(DecimalDivide, PropertyAgreesWithExactQuotientRoundedAtTheFifthDecimal)
{
    AmountGenerator generator(0x5EED0004);
    for (int round = 0; round < kPropertyRounds; ++round) {
        int64_t a = generator.Units(), b = generator.Units();
        int32_t n = static_cast<int32_t>(generator.Bits());
        // Rounds with a zero divisor are skipped because the expected quotient would divide by
        // zero.
        if (b == 0 || n == 0) continue;
        SCOPED_TRACE(std::to_string(a) + " / " + std::to_string(b) + " units, and / " + std::to_string(n));
        UInt128 aMagnitude = Magnitude(a), bMagnitude = Magnitude(b);
        UInt128 nMagnitude = Magnitude(n);
        // The quotient truncated to five decimals, then the fifth rounded half up.
        auto expected = [&](UInt128 divisor, bool negative) {
            // aMagnitude is in units of 1/10000. Times 100000 and divided by the divisor, it gives
            // the quotient truncated to five decimals. Adding 5 and dividing by 10 rounds the
            // fifth decimal half up. For 1 / 3 that is 10000 * 100000 / 30000 = 33333, and (33333
            // + 5) / 10 = 3333.
            UInt128 units = (aMagnitude * 100000 / divisor + 5) / 10;
            return Fields{static_cast<uint64_t>(units / kUnits), static_cast<uint32_t>(units % kUnits),
                          static_cast<int16_t>(negative && units != 0 ? -1 : 1)};
        };
        ExpectFields(_CDecimal::Divide(MakeUnits(a), MakeUnits(b)), expected(bMagnitude, (a < 0) != (b < 0)));
        _CDecimal value = MakeUnits(a);
        // n is a whole number, so its divisor in units is n * 10000. The sign is negative only
        // when the signs differ and the rounded units are nonzero.
        ExpectFields(value.DivideAssignLong(n), expected(nMagnitude * kUnits, (a < 0) != (n < 0)));
        if (HasFailure()) break;
    }
}
