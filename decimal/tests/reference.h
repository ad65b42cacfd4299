// What the decimal tests check against: the exact values of exact.h, expectations on fields
// and thrown errors, and a seeded generator of amounts.
#pragma once

#include <decimal/decimal.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "exact.h"

namespace decimal_test {

// A two-operand result against the fields expected of it.
struct BinaryCase {
    const char* name;
    _CDecimal a, b;
    Fields expected;
};

inline void ExpectFields(const _CDecimal& value, Fields expected)
{
    EXPECT_EQ(value.IntegerPart(), expected.whole);
    EXPECT_EQ(value.fraction, expected.fraction);
    EXPECT_EQ(value.sign, expected.sign);
}

inline std::string Describe(const _CDecimal& value)
{
    return (value.sign < 0 ? "-" : "+") + std::to_string(value.IntegerPart()) + "." +
           std::to_string(value.fraction);
}

// The checked members throw an int of value -1.
template <class Operation>
void ExpectThrowsMinusOne(Operation operation)
{
    try {
        operation();
        ADD_FAILURE() << "no exception";
    } catch (int error) {
        EXPECT_EQ(error, -1);
    }
}

// Amounts of every size from one fixed seed: a count of digits from 1 to maxDigits, a
// magnitude below 10^digits, and a sign.
class AmountGenerator {
public:
    explicit AmountGenerator(uint64_t seed) : engine_(seed) {}

    int64_t Units(int maxDigits = 18)
    {
        int digits = 1 + static_cast<int>(engine_() % static_cast<uint64_t>(maxDigits));
        uint64_t limit = 1;
        for (int i = 0; i < digits; ++i) limit *= 10;
        int64_t magnitude = static_cast<int64_t>(engine_() % limit);
        return (engine_() & 1) != 0 ? -magnitude : magnitude;
    }

    uint64_t Below(uint64_t limit) { return engine_() % limit; }
    uint64_t Bits() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

inline constexpr int kPropertyRounds = 20000;

}  // namespace decimal_test
