// Building decimals from integers, currency values and doubles, reading them back, and the
// copying rules: a copy takes the text buffer, an assignment does not.
#include <decimal/decimal.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "reference.h"

using namespace decimal_test;

TEST(DecimalLayout, FieldsInOrderWithTheirWidths)
{
    // The exact field types are pinned: the integer part is split into an unsigned low word and a
    // signed high word.
    static_assert(std::is_same_v<decltype(_CDecimal::integerLow), uint32_t>);
    static_assert(std::is_same_v<decltype(_CDecimal::integerHigh), int32_t>);
    static_assert(std::is_same_v<decltype(_CDecimal::fraction), uint32_t>);
    static_assert(std::is_same_v<decltype(_CDecimal::sign), int16_t>);
    static_assert(std::is_same_v<decltype(_CDecimal::text), char[30]>);
    // A virtual destructor is required so that deletion through a base pointer, as in
    // DeletedThroughAPointer, runs the right destructor.
    static_assert(std::has_virtual_destructor_v<_CDecimal>);
    _CDecimal value;
    auto address = [](const void* p) { return reinterpret_cast<uintptr_t>(p); };
    // Address order shows that the fields are declared in this order; it says nothing about
    // padding between them.
    EXPECT_LT(address(&value.integerLow), address(&value.integerHigh));
    EXPECT_LT(address(&value.integerHigh), address(&value.fraction));
    EXPECT_LT(address(&value.fraction), address(&value.sign));
    EXPECT_LT(address(&value.sign), address(&value.text));
}

TEST(DecimalLayout, IntegerPartSpansBothWords)
{
    _CDecimal value;
    // The 64-bit integer part puts its low 32 bits in integerLow and its high 32 bits in
    // integerHigh. integerHigh is int32_t, so it is cast to unsigned before comparing with
    // 0x89ABCDEF.
    value.SetIntegerPart(0x89ABCDEF01234567ull);
    EXPECT_EQ(value.integerLow, 0x01234567u);
    EXPECT_EQ(static_cast<uint32_t>(value.integerHigh), 0x89ABCDEFu);
    EXPECT_EQ(value.IntegerPart(), 0x89ABCDEF01234567ull);
}

TEST(DecimalConstruct, DefaultIsPositiveZeroWithEmptyText)
{
    _CDecimal value;
    ExpectFields(value, {0, 0, 1});
    // Default construction leaves the text buffer as an empty string.
    EXPECT_EQ(std::strlen(value.text), 0u);
}

TEST(DecimalConstruct, FromIntegerAndFraction)
{
    struct Case {
        int32_t whole;
        uint32_t fraction;
        Fields expected;
    };
    // The sign comes from the integer argument alone, and the fraction adds to the magnitude, so
    // (-1, 5000) is -1.5, not -0.5.
    const Case cases[] = {
        {-1, 5000, {1, 5000, -1}},  // the fraction extends the magnitude
        {2, 25000, {4, 5000, 1}},   // 25000 carries 2 whole units
        {0, 5000, {0, 5000, 1}},    // no negative value with integer part 0
        {0, 0, {0, 0, 1}},
        {std::numeric_limits<int32_t>::min(), 0, {2147483648ull, 0, -1}},
        {5, 4294967295u, {429501, 7295, 1}},  // 5 + 429496 carried, 4294967295 % 10000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.whole) + ", " + std::to_string(c.fraction));
        ExpectFields(_CDecimal(c.whole, c.fraction), c.expected);
    }
}

TEST(DecimalConstruct, FromCurrencyAndBackExactly)
{
    struct Case {
        int64_t currency;
        Fields expected;
    };
    // 9223372036854775807 units split into 922337203685477 wholes and 5807. INT64_MIN has
    // magnitude one unit larger, with 5808 units. Both must come back unchanged through
    // GetCurrency.
    const Case cases[] = {
        {-12345, {1, 2345, -1}},
        {0, {0, 0, 1}},
        {9999, {0, 9999, 1}},
        {std::numeric_limits<int64_t>::max(), {922337203685477ull, 5807, 1}},
        {std::numeric_limits<int64_t>::min(), {922337203685477ull, 5808, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        _CDecimal value(CY{c.currency});
        ExpectFields(value, c.expected);
        EXPECT_EQ(value.GetCurrency().int64, c.currency);
    }
}

TEST(DecimalConstruct, FromDoubleKeepsFourDecimalsRoundingTheFifthHalfUp)
{
    struct Case {
        double number;
        Fields expected;
    };
    const Case cases[] = {
        {1.5, {1, 5000, 1}},
        {-2.25, {2, 2500, -1}},
        {1.999996, {2, 0, 1}},   // five decimals 99999 round to 10000 and carry
        {2.00005, {2, 0, 1}},    // stored just below, so the five decimals are 00004
        {-0.00004, {0, 0, -1}},  // minus zero
        {-0.0, {0, 0, 1}},
        // 99999999999999.99 is held as ...999.984375: five decimals 98437 give 9844
        {99999999999999.99, {99999999999999ull, 9844, 1}},
        {-99999999999999.0, {99999999999999ull, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ExpectFields(_CDecimal(c.number), c.expected);
    }
}

TEST(DecimalConstruct, FromDoubleThrowsOutOfRangeOrNotFinite)
{
    // 1e14 and -1e14 are refused while 99999999999999.99 is accepted, so the accepted range of
    // doubles ends below a magnitude of 10^14; infinities and NaN are refused too.
    const double cases[] = {1e14,
                            -1e14,
                            1e300,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double number : cases) {
        SCOPED_TRACE(number);
        ExpectThrowsMinusOne([&] { _CDecimal value(number); });
    }
}

TEST(DecimalConstruct, SetLong)
{
    struct Case {
        int32_t number;
        Fields expected;
    };
    const Case cases[] = {
        {-7, {7, 0, -1}},
        {0, {0, 0, 1}},
        {std::numeric_limits<int32_t>::min(), {2147483648ull, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The earlier value of -3.1234 must be fully replaced: its fraction is cleared and its
        // sign set from the new number.
        _CDecimal value = Make(3, 1234, -1);
        ExpectFields(value.SetLong(c.number), c.expected);
    }
}

TEST(DecimalConvert, GetLongDropsTheFractionAndKeepsLow32Bits)
{
    struct Case {
        _CDecimal value;
        int32_t expected;
    };
    // (2^32 + 7) with a minus sign keeps only the low word, 7, and is then negated. 3000000000
    // does not fit in int32_t, so its low 32 bits give -1294967296.
    const Case cases[] = {
        {Make(5, 9000), 5},
        {Make(5, 9000, -1), -5},
        {Make(0, 0, -1), 0},
        {Make((1ull << 32) + 7, 0, -1), -7},
        {Make(3000000000ull, 0), -1294967296},  // 3000000000 - 2^32
        {Make(2147483648ull, 0, -1), std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.value));
        EXPECT_EQ(c.value.GetLong(), c.expected);
    }
}

TEST(DecimalConvert, GetDoubleAndGetCurrency)
{
    EXPECT_DOUBLE_EQ(Make(1, 5000, -1).GetDouble(), -1.5);
    EXPECT_DOUBLE_EQ(Make(12, 1).GetDouble(), 12.0001);
    EXPECT_EQ(Make(12, 1, -1).GetCurrency().int64, -120001);

    _CDecimal minusZero = Make(0, 0, -1);
    // Minus zero gives -0.0, equal to 0.0 but with its sign bit set, while GetCurrency gives 0
    // units.
    EXPECT_EQ(minusZero.GetDouble(), 0.0);
    EXPECT_TRUE(std::signbit(minusZero.GetDouble()));
    EXPECT_EQ(minusZero.GetCurrency().int64, 0);
}

TEST(DecimalCopy, CopyTakesTheTextAssignmentKeepsTheTargetsText)
{
    _CDecimal formatted = Make(1, 5000);
    ASSERT_STREQ(formatted.Format(2, 0), "1.50");

    // The copy constructor takes the text buffer along with the fields.
    _CDecimal copy(formatted);
    EXPECT_STREQ(copy.text, "1.50");
    ExpectFields(copy, {1, 5000, 1});

    _CDecimal assigned = Make(7, 0, -1);
    ASSERT_STREQ(assigned.Format(0, 0), "-7");
    // Assignment copies the fields but keeps the target's own text, "-7"; SetValue below behaves
    // the same and returns the target itself.
    assigned = formatted;
    ExpectFields(assigned, {1, 5000, 1});
    EXPECT_STREQ(assigned.text, "-7");

    _CDecimal viaSetValue = Make(8, 0);
    ASSERT_STREQ(viaSetValue.Format(0, 0), "8");
    EXPECT_EQ(&viaSetValue.SetValue(formatted), &viaSetValue);
    ExpectFields(viaSetValue, {1, 5000, 1});
    EXPECT_STREQ(viaSetValue.text, "8");
}

TEST(DecimalCopy, DeletedThroughAPointer)
{
    // Deleting through a pointer relies on the virtual destructor pinned in DecimalLayout.
    _CDecimal* value = new _CDecimal(CY{42});
    EXPECT_EQ(value->GetCurrency().int64, 42);
    delete value;
}
