// Building a _CDecimal from integers, currency values and doubles, copying and assigning
// it, and reading it back as a long, a double or a currency value.
#include <cmath>

#include "decimal_private.h"

using namespace decimal_detail;

_CDecimal::_CDecimal() = default;

_CDecimal::_CDecimal(int32_t integerPart, uint32_t fractionPart)
{
    // The fraction extends the magnitude whatever the sign: (-1, 5000) is -1.5.
    if (integerPart < 0) sign = -1;
    SetIntegerPart(AbsoluteValue(integerPart) + fractionPart / kUnitsPerWhole);
    fraction = fractionPart % kUnitsPerWhole;
}

_CDecimal::_CDecimal(CY currency)
{
    SetSignedUnits(*this, currency.int64);
}

_CDecimal::_CDecimal(double number)
{
    if (!std::isfinite(number)) throw -1;
    if (number < 0) {
        sign = -1;
        number = -number;
    }
    if (number >= 1e14) throw -1;
    uint64_t whole = static_cast<uint64_t>(number);
    // The five decimals are cut in double arithmetic, then the fifth is rounded half up.
    uint64_t fiveDecimals = static_cast<uint64_t>((number - static_cast<double>(whole)) * 100000.0);
    SetWholeAndFiveDecimals(*this, whole, fiveDecimals);
}

_CDecimal::_CDecimal(const _CDecimal& other) = default;

_CDecimal::~_CDecimal() = default;

_CDecimal& _CDecimal::SetValue(const _CDecimal& other)
{
    integerLow = other.integerLow;
    integerHigh = other.integerHigh;
    fraction = other.fraction;
    sign = other.sign;
    return *this;
}

_CDecimal& _CDecimal::SetLong(int32_t number)
{
    SetIntegerPart(AbsoluteValue(number));
    fraction = 0;
    sign = number < 0 ? -1 : 1;
    return *this;
}

int32_t _CDecimal::GetLong() const
{
    // Only the low 32 bits of sign * integer part survive, as a 32-bit long always held.
    uint32_t low = integerLow;
    return static_cast<int32_t>(IsNegative(*this) ? 0 - low : low);
}

double _CDecimal::GetDouble() const
{
    double number = static_cast<double>(IntegerPart()) + fraction / 10000.0;
    return IsNegative(*this) ? number * -1.0 : number;
}

CY _CDecimal::GetCurrency() const
{
    return CY(SignedUnits(*this));
}
