// Sums and differences: zero is always +0, only Add refuses the range, and every member agrees
// with 128-bit arithmetic on the units.
#include <decimal/decimal.h>
#include <gtest/gtest.h>

#include <limits>

#include "reference.h"

using namespace decimal_test;

namespace {

// 10^18 units, that is 10^14 wholes, is where Add starts to throw: the property test below expects
// a throw once the exact sum reaches this value on either side of zero.
const Int128 kLimit = static_cast<Int128>(1'000'000'000'000'000'000ll);

}  // namespace

TEST(DecimalAdd, ZeroResultsArePositive)
{
    struct Case {
        const char* name;
        _CDecimal result;
    };
    // Every one of these sums or differences is exactly zero, whatever the operand signs. The
    // result must carry sign +1, so no minus zero comes out of Add, Subtract, CurrencyPlus or
    // CurrencyMinus. CY{25000} is 2.5 in units of 1/10000.
    const Case cases[] = {
        {"3 - 3", _CDecimal::Subtract(Make(3, 0), Make(3, 0))},
        {"-3 - -3", _CDecimal::Subtract(Make(3, 0, -1), Make(3, 0, -1))},
        {"1.5 + -1.5", _CDecimal::Add(Make(1, 5000), Make(1, 5000, -1))},
        {"-0 + -0", _CDecimal::Add(Make(0, 0, -1), Make(0, 0, -1))},
        {"-2.5 + cy 25000", _CDecimal::CurrencyPlus(CY{25000}, Make(2, 5000, -1))},
        {"cy -25000 - -2.5", _CDecimal::CurrencyMinus(CY{-25000}, Make(2, 5000, -1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFields(c.result, {0, 0, 1});
    }
    _CDecimal value = Make(0, 1, -1);
    // -0.0001 plus CY{1}, which is 0.0001, is zero, and the in-place sum must also come out as +0.
    ExpectFields(value.AddAssignCurrency(CY{1}), {0, 0, 1});
}

TEST(DecimalAdd, WorksOnSignedUnits)
{
    // 1.5 + 2.5 = 4 and 1.0 - 2.5 = -1.5, so a magnitude that crosses zero takes the sign of the
    // signed unit result.
    ExpectFields(_CDecimal::CurrencyPlus(CY{15000}, Make(2, 5000)), {4, 0, 1});
    ExpectFields(_CDecimal::CurrencyMinus(CY{10000}, Make(2, 5000)), {1, 5000, -1});
    // 1.0001 - (-2.9999) = 4.0000; the fractions add to 10000 units and carry into the integer
    // part.
    ExpectFields(_CDecimal::Subtract(Make(1, 1), Make(2, 9999, -1)), {4, 0, 1});
    _CDecimal value = Make(1, 2500, -1);
    ExpectFields(value.AddAssign(Make(0, 7500)), {0, 5000, -1});
}

TEST(DecimalAdd, AddRefusesTheRangeAddAssignDoesNotTest)
{
    // Each operand is 6 * 10^13, so the sum of 1.2 * 10^14 is past the 10^14 limit. Add throws -1,
    // while AddAssign stores the full 120000000000000.
    _CDecimal sixTimesTenToThe13 = Make(60'000'000'000'000ull, 0);
    ExpectThrowsMinusOne([&] { _CDecimal::Add(sixTimesTenToThe13, sixTimesTenToThe13); });
    _CDecimal sum = sixTimesTenToThe13;
    ExpectFields(sum.AddAssign(sixTimesTenToThe13), {120'000'000'000'000ull, 0, 1});

    // 99999999999999.9998 + 0.0001 still fits, but adding 0.0002 reaches exactly 10^14 and throws;
    // the negative case shows the limit applies to the magnitude.
    _CDecimal largest = Make(99'999'999'999'999ull, 9998);
    ExpectFields(_CDecimal::Add(largest, Make(0, 1)), {99'999'999'999'999ull, 9999, 1});
    ExpectThrowsMinusOne([&] { _CDecimal::Add(largest, Make(0, 2)); });
    ExpectThrowsMinusOne([&] { _CDecimal::Add(Make(99'999'999'999'999ull, 9999, -1), Make(0, 1, -1)); });
}

TEST(DecimalAdd, SumPastTheSignedRangeThrowsRatherThanWrapping)
{
    // Both operands hold units near 2^63; a 64-bit sum would wrap to a small negative number.
    _CDecimal huge(CY{std::numeric_limits<int64_t>::max()});
    ExpectThrowsMinusOne([&] { _CDecimal::Add(huge, huge); });
}

TEST(DecimalAdd, UntestedMembersWrapModulo2To64)
{
    // INT64_MAX + 1 unit wraps to INT64_MIN, whose magnitude is 2^63 units.
    _CDecimal value(CY{std::numeric_limits<int64_t>::max()});
    // The stored value is the sum wrapped modulo 2^64. The Subtract below then goes one unit past
    // INT64_MIN and wraps back to INT64_MAX, which is +922337203685477.5807.
    ExpectFields(value.AddAssignCurrency(CY{1}), {922337203685477ull, 5808, -1});
    ExpectFields(_CDecimal::Subtract(Make(922337203685477ull, 5808, -1), Make(0, 1)),
                 {922337203685477ull, 5807, 1});
}

TEST(DecimalAdd, PropertyAgreesWith128BitUnits)
{
    AmountGenerator generator(0x5EED0001);
    for (int round = 0; round < kPropertyRounds; ++round) {
        // Each round draws two unit counts and checks every member against exact 128-bit
        // arithmetic on the same units.
        int64_t a = generator.Units(), b = generator.Units();
        SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
        _CDecimal da = MakeUnits(a), db = MakeUnits(b);
        Int128 sum = static_cast<Int128>(a) + b;
        Int128 difference = static_cast<Int128>(a) - b;
        // Only Add and AddUnits are range-checked, so only they are expected to throw; the other
        // members are compared with the exact result unconditionally.
        if (sum >= kLimit || sum <= -kLimit) {
            EXPECT_THROW(_CDecimal::Add(da, db), int);
            EXPECT_THROW(decimal::AddUnits(a, b), int);
        } else {
            ExpectFields(_CDecimal::Add(da, db), FieldsOfUnits(sum));
            EXPECT_EQ(decimal::AddUnits(a, b), static_cast<int64_t>(sum));
        }
        ExpectFields(_CDecimal::Subtract(da, db), FieldsOfUnits(difference));
        // SubtractUnits is checked against the units of the _CDecimal difference, not against the
        // exact 128-bit difference.
        EXPECT_EQ(decimal::SubtractUnits(a, b), _CDecimal::Subtract(da, db).GetCurrency().int64);
        ExpectFields(_CDecimal::CurrencyPlus(CY{a}, db), FieldsOfUnits(sum));
        ExpectFields(_CDecimal::CurrencyMinus(CY{a}, db), FieldsOfUnits(difference));
        _CDecimal accumulated = da;
        ExpectFields(accumulated.AddAssign(db), FieldsOfUnits(sum));
        accumulated = da;
        ExpectFields(accumulated.AddAssignCurrency(CY{b}), FieldsOfUnits(sum));
        // Stopping at the first failing round keeps one bad input from repeating its report for
        // every remaining round.
        if (HasFailure()) break;
    }
}
