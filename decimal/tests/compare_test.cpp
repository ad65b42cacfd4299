// Comparisons on signed units: decimals against decimals, longs and currency values, with
// minus zero equal to zero.
#include <decimal/decimal.h>
#include <gtest/gtest.h>

#include <limits>

#include "reference.h"

using namespace decimal_test;

TEST(DecimalCompare, DecimalAgainstDecimal)
{
    struct Case {
        _CDecimal a, b;
        // The expected values of IsLess, IsGreater and IsNotEqual, written as the 1 or 0 each one
        // returns.
        int less, greater, notEqual;
    };
    // The cases check signed order rather than magnitude order: -1 is less than -0.5, and 0.0001
    // is greater than -0.0001.
    const Case cases[] = {
        {Make(1, 0), Make(2, 0), 1, 0, 1},
        {Make(1, 0, -1), Make(0, 5000, -1), 1, 0, 1},
        {Make(0, 1), Make(0, 1, -1), 0, 1, 1},
        {Make(0, 0, -1), Make(0, 0), 0, 0, 0},  // minus zero equals zero
        {Make(123, 4567, -1), Make(123, 4567, -1), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.a) + " against " + Describe(c.b));
        EXPECT_EQ(_CDecimal::IsLess(c.a, c.b), c.less);
        EXPECT_EQ(_CDecimal::IsGreater(c.a, c.b), c.greater);
        EXPECT_EQ(_CDecimal::IsNotEqual(c.a, c.b), c.notEqual);
    }
}

TEST(DecimalCompare, AgainstLong)
{
    struct Case {
        _CDecimal a;
        int32_t n;
        int greater;
    };
    // 2147483648 with sign -1 equals INT32_MIN, so the result is not greater. 2147483647.0001
    // exceeds INT32_MAX by one unit only. -0.5 is greater than -1.
    const Case cases[] = {
        {Make(5, 1), 5, 1},
        {Make(5, 0), 5, 0},
        {Make(0, 5000, -1), -1, 1},
        {Make(0, 0, -1), 0, 0},
        {Make(2147483648ull, 0, -1), std::numeric_limits<int32_t>::min(), 0},
        {Make(2147483647ull, 1), std::numeric_limits<int32_t>::max(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.a) + " against " + std::to_string(c.n));
        EXPECT_EQ(_CDecimal::IsGreaterLong(c.a, c.n), c.greater);
    }
}

TEST(DecimalCompare, CurrencyNotEqual)
{
    // A default value and a minus zero both equal CY{0}. CY{-12345} is -1.2345, so it equals
    // Make(1, 2345, -1), while +12345 does not.
    EXPECT_EQ(_CDecimal::CurrencyNotEqual(CY{0}, _CDecimal()), 0);
    EXPECT_EQ(_CDecimal::CurrencyNotEqual(CY{0}, Make(0, 0, -1)), 0);
    EXPECT_EQ(_CDecimal::CurrencyNotEqual(CY{1}, _CDecimal()), 1);
    EXPECT_EQ(_CDecimal::CurrencyNotEqual(CY{-12345}, Make(1, 2345, -1)), 0);
    EXPECT_EQ(_CDecimal::CurrencyNotEqual(CY{12345}, Make(1, 2345, -1)), 1);
}
