// The exact side of the decimal checks: values read straight from their fields into 128-bit
// integers, rounding and text of exact magnitudes, and the fields a count of units must give.
// The tests and the fuzz target of the decimal both check against it.
#pragma once

#include <decimal/decimal.h>

#include <cstdint>
#include <string>

namespace decimal_test {

using Int128 = __int128;
using UInt128 = unsigned __int128;

inline constexpr int64_t kUnits = 10000;

inline UInt128 Magnitude(Int128 n)
{
    return n < 0 ? -static_cast<UInt128>(n) : static_cast<UInt128>(n);
}

// A value set field by field, so that operands do not depend on the constructors under test.
inline _CDecimal Make(uint64_t whole, uint32_t fraction, int16_t sign = 1)
{
    _CDecimal value;
    value.SetIntegerPart(whole);
    value.fraction = fraction;
    value.sign = sign;
    return value;
}

inline _CDecimal MakeUnits(Int128 units)
{
    UInt128 magnitude = Magnitude(units);
    return Make(static_cast<uint64_t>(magnitude / kUnits), static_cast<uint32_t>(magnitude % kUnits),
                units < 0 ? -1 : 1);
}

// sign * (integer part * 10000 + fraction), exact.
inline Int128 ExactUnits(const _CDecimal& value)
{
    Int128 magnitude = static_cast<Int128>(value.IntegerPart()) * kUnits + value.fraction;
    return value.sign < 0 ? -magnitude : magnitude;
}

inline UInt128 PowerOfTen(int exponent)
{
    UInt128 power = 1;
    for (int n = 0; n < exponent; ++n) power *= 10;
    return power;
}

// A magnitude made a multiple of the quantum: mode 0 half up, 1 up, 2 down.
inline UInt128 RoundMagnitude(UInt128 magnitude, UInt128 quantum, int mode)
{
    switch (mode) {
        case 0:
            return (magnitude + quantum / 2) / quantum * quantum;
        case 1:
            return (magnitude + quantum - 1) / quantum * quantum;
        default:
            return magnitude / quantum * quantum;
    }
}

inline std::string ToString(Int128 n)
{
    if (n == 0) return "0";
    bool negative = n < 0;
    UInt128 m = negative ? -static_cast<UInt128>(n) : static_cast<UInt128>(n);
    std::string digits;
    for (; m != 0; m /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    return negative ? "-" + digits : digits;
}

struct Fields {
    uint64_t whole;
    uint32_t fraction;
    int16_t sign;
};

// The fields of an arithmetic result of `units`: a zero result carries +1.
inline Fields FieldsOfUnits(Int128 units)
{
    UInt128 magnitude = Magnitude(units);
    return {static_cast<uint64_t>(magnitude / kUnits), static_cast<uint32_t>(magnitude % kUnits),
            static_cast<int16_t>(units < 0 ? -1 : 1)};
}

}  // namespace decimal_test
