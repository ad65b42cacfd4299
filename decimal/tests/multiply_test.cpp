// Products: the 64-bit product test, and decimal products rounded half up at the fifth
// decimal, checked against the exact product of the units.
#include <decimal/decimal.h>
#include <gtest/gtest.h>

#include "reference.h"

using namespace decimal_test;

// The table fixes the contract of MultiplyUInt64: it answers 0 and stores the product when it fits
// in 64 bits, and answers 1 otherwise.
TEST(MultiplyUInt64, ReportsWhetherTheProductFits)
{
    // two32 places cases right at the 2^64 boundary: (2^32 - 1)(2^32 + 1) = 2^64 - 1 still fits,
    // while 2^32 * 2^32 = 2^64 is one past it.
    const uint64_t two32 = 1ull << 32;
    struct Case {
        const char* name;
        uint64_t a, b;
        int result;
        uint64_t product;
    };
    const Case cases[] = {
        {"2^32 * 2^32", two32, two32, 1, 0},
        {"(2^32 - 1)(2^32 + 1)", two32 - 1, two32 + 1, 0, ~0ull},
        {"(2^63 + 1) * 2", (1ull << 63) + 1, 2, 1, 0},
        {"(2^33 - 1)(2^32 - 1): carry of the final sum", (two32 << 1) - 1, two32 - 1, 1, 0},
        {"2^63 * 2", 1ull << 63, 2, 1, 0},
        {"2^62 * 2", 1ull << 62, 2, 0, 1ull << 63},
        {"0 * max", 0, ~0ull, 0, 0},
        {"max * 1", ~0ull, 1, 0, ~0ull},
        {"(2^32 - 1)^2", two32 - 1, two32 - 1, 0, 0xFFFFFFFE00000001ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The patterned start value shows whether the call wrote the output; on overflow it must
        // still hold 0xA5A5..., so a partial product stored before the overflow was seen fails the
        // check.
        uint64_t product = 0xA5A5A5A5A5A5A5A5ull;
        EXPECT_EQ(MultiplyUInt64(c.a, c.b, &product), c.result);
        EXPECT_EQ(product, c.result == 0 ? c.product : 0xA5A5A5A5A5A5A5A5ull);
    }
}

TEST(MultiplyUInt64, PropertyAgreesWith128BitProduct)
{
    // The fixed seed makes each failing round repeatable, and SCOPED_TRACE prints its factors.
    AmountGenerator generator(0x5EED0002);
    for (int round = 0; round < kPropertyRounds; ++round) {
        // Factors of every bit length, so both answers come up often.
        uint64_t a = generator.Bits() >> generator.Below(64);
        uint64_t b = generator.Bits() >> generator.Below(64);
        SCOPED_TRACE(std::to_string(a) + " * " + std::to_string(b));
        // The 128-bit product is the reference, and it fits exactly when its top 64 bits are zero:
        // 2^40 * 2^30 = 2^70 sets bit 70, so fits is false.
        UInt128 exact = static_cast<UInt128>(a) * b;
        uint64_t product = 0;
        bool fits = exact >> 64 == 0;
        // ASSERT stops at the first disagreement instead of reporting thousands of failed rounds.
        ASSERT_EQ(MultiplyUInt64(a, b, &product), fits ? 0 : 1);
        // The product is compared only when it fits, because the table test already covers what
        // overflow leaves in the output.
        if (fits) {
            ASSERT_EQ(product, static_cast<uint64_t>(exact));
        }
    }
}

// Each expected value is whole part, fraction in ten-thousandths, and sign. For example, 12.3456 *
// 0.1 = 1.23456 rounds half up to 1.2346, and a zero product is +0 even from a negative factor.
TEST(DecimalMultiply, Products)
{
    const BinaryCase cases[] = {
        {"1.5 * 1.5", Make(1, 5000), Make(1, 5000), {2, 2500, 1}},
        {"0.0001 * 0.5: 0.00005 rounds up", Make(0, 1), Make(0, 5000), {0, 1, 1}},
        {"0.0001 * 0.4999: 0.00004999 rounds down", Make(0, 1), Make(0, 4999), {0, 0, 1}},
        {"-2 * 0", Make(2, 0, -1), Make(0, 0), {0, 0, 1}},
        {"-0.0001 * 0.4 rounds to +0", Make(0, 1, -1), Make(0, 4000), {0, 0, 1}},
        {"-2 * -3.5", Make(2, 0, -1), Make(3, 5000, -1), {7, 0, 1}},
        {"-1.25 * 4", Make(1, 2500, -1), Make(4, 0), {5, 0, -1}},
        {"12.3456 * 0.1", Make(12, 3456), Make(0, 1000), {1, 2346, 1}},                   // 1.23456
        {"9999.9999 * 9999.9999", Make(9999, 9999), Make(9999, 9999), {99999998, 0, 1}},  // 99999998.00000001
    };
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFields(_CDecimal::Multiply(c.a, c.b), c.expected);
    }
}

// Only the product of the integer parts is tested. 5'000'000'000 * 4'000'000'000 = 2 * 10^19 is
// above 2^64 - 1 (about 1.8 * 10^19), so it throws whatever the signs.
TEST(DecimalMultiply, ThrowsWhenTheIntegerPartsProductExceeds64Bits)
{
    // ExpectThrowsMinusOne fails when nothing is thrown, and also when the thrown int is not -1.
    ExpectThrowsMinusOne([] { _CDecimal::Multiply(Make(1ull << 32, 0), Make(1ull << 32, 0)); });
    ExpectThrowsMinusOne(
        [] { _CDecimal::Multiply(Make(5'000'000'000ull, 0), Make(4'000'000'000ull, 0, -1)); });
    // 10^7 * 10^7 fits, and no other range test is made.
    ExpectFields(_CDecimal::Multiply(Make(10'000'000, 0), Make(10'000'000, 0)),
                 {100'000'000'000'000ull, 0, 1});
}

TEST(DecimalMultiply, PropertyAgreesWithTheExactProductRoundedHalfUp)
{
    // Units draws signed amounts of up to 18 digits in units of 1/10000. Their integer parts reach
    // about 10^14, so the products of integer parts often pass 2^64.
    AmountGenerator generator(0x5EED0003);
    for (int round = 0; round < kPropertyRounds; ++round) {
        int64_t a = generator.Units(), b = generator.Units();
        SCOPED_TRACE(std::to_string(a) + " * " + std::to_string(b) + " units");
        _CDecimal da = MakeUnits(a), db = MakeUnits(b);
        UInt128 aMagnitude = Magnitude(a), bMagnitude = Magnitude(b);
        // This copies the one overflow rule. Integer parts of 10^10 and 2 * 10^9 give 2 * 10^19,
        // which leaves 64 bits, so a throw is expected.
        if ((aMagnitude / kUnits) * (bMagnitude / kUnits) >> 64 != 0) {
            // Only the int type is checked here; the value -1 is checked in the table test.
            ASSERT_THROW(_CDecimal::Multiply(da, db), int);
            continue;
        }
        // The exact product is in 1/10^8; half up to 1/10000. Past 64 bits of integer part
        // the result wraps, as the final sum is not tested.
        UInt128 units = (aMagnitude * bMagnitude + 5000) / kUnits;
        Fields expected{static_cast<uint64_t>(units / kUnits), static_cast<uint32_t>(units % kUnits),
                        static_cast<int16_t>((a < 0) != (b < 0) && units != 0 ? -1 : 1)};
        ExpectFields(_CDecimal::Multiply(da, db), expected);
        // Stopping at the first failing round limits the output to one traced case.
        if (HasFailure()) break;
    }
}
