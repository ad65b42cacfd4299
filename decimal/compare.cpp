// Comparisons of decimals, longs and currency values on their signed units, so that minus
// zero equals zero.
#include "decimal_private.h"

using namespace decimal_detail;

int _CDecimal::IsLess(const _CDecimal& a, const _CDecimal& b)
{
    return SignedUnits(a) < SignedUnits(b) ? 1 : 0;
}

int _CDecimal::IsGreater(const _CDecimal& a, const _CDecimal& b)
{
    return SignedUnits(a) > SignedUnits(b) ? 1 : 0;
}

int _CDecimal::IsGreaterLong(const _CDecimal& a, int32_t number)
{
    return SignedUnits(a) > static_cast<int64_t>(number) * static_cast<int64_t>(kUnitsPerWhole) ? 1 : 0;
}

int _CDecimal::IsNotEqual(const _CDecimal& a, const _CDecimal& b)
{
    return SignedUnits(a) != SignedUnits(b) ? 1 : 0;
}

int _CDecimal::CurrencyNotEqual(CY c, const _CDecimal& b)
{
    return c.int64 != SignedUnits(b) ? 1 : 0;
}
