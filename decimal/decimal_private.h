// What the decimal's source files share: the units of a value and the way a signed or
// unsigned count of units becomes integer part, fraction and sign again.
#pragma once

#include <decimal/decimal.h>

#include <cstdint>

namespace decimal_detail {

inline constexpr uint64_t kUnitsPerWhole = 10000;
// Add refuses a sum of 10^18 units (10^14 whole units) or more in magnitude; Round refuses
// only an integer part of 10^18 or more, far beyond that.
inline constexpr uint64_t kAddLimitUnits = 1'000'000'000'000'000'000ull;
inline constexpr uint64_t kRoundLimitWholes = 1'000'000'000'000'000'000ull;

// |n| without overflow: the magnitude of INT64_MIN is 2^63.
inline uint64_t AbsoluteValue(int64_t n)
{
    uint64_t bits = static_cast<uint64_t>(n);
    return n < 0 ? 0 - bits : bits;
}

inline bool IsNegative(const _CDecimal& value)
{
    return value.sign < 0;
}

// integer part * 10000 + fraction; a magnitude beyond 64 bits wraps, as it always has.
inline uint64_t MagnitudeUnits(const _CDecimal& value)
{
    return value.IntegerPart() * kUnitsPerWhole + value.fraction;
}

// The signed 64-bit count of 1/10000; computed unsigned so a wrap is defined.
inline int64_t SignedUnits(const _CDecimal& value)
{
    uint64_t magnitude = MagnitudeUnits(value);
    return static_cast<int64_t>(IsNegative(value) ? 0 - magnitude : magnitude);
}

// The sign of an arithmetic result whose integer part and fraction are set: a zero gets +1.
inline void SetResultSign(_CDecimal& value, bool negative)
{
    bool zero = value.IntegerPart() == 0 && value.fraction == 0;
    value.sign = negative && !zero ? -1 : 1;
}

// Sets integer part and fraction from a magnitude in units; a zero magnitude gets sign +1.
inline void SetMagnitude(_CDecimal& value, uint64_t magnitude, bool negative)
{
    value.SetIntegerPart(magnitude / kUnitsPerWhole);
    value.fraction = static_cast<uint32_t>(magnitude % kUnitsPerWhole);
    SetResultSign(value, negative);
}

inline void SetSignedUnits(_CDecimal& value, int64_t units)
{
    SetMagnitude(value, AbsoluteValue(units), units < 0);
}

// Five decimals d (0..99999) rounded half up to four; a result of 10000 carries into the
// integer part.
inline void SetWholeAndFiveDecimals(_CDecimal& value, uint64_t whole, uint64_t fiveDecimals)
{
    uint64_t four = (fiveDecimals + 5) / 10;
    if (four >= kUnitsPerWhole) {
        whole += 1;
        four -= kUnitsPerWhole;
    }
    value.SetIntegerPart(whole);
    value.fraction = static_cast<uint32_t>(four);
}

}  // namespace decimal_detail
