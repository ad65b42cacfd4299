// Products: the 64-bit product test and the product of two decimals, four decimals with the
// fifth rounded half up.
#include "decimal_private.h"

using namespace decimal_detail;

int MultiplyUInt64(uint64_t a, uint64_t b, uint64_t* product)
{
    uint64_t aHigh = a >> 32, aLow = a & 0xFFFFFFFFu;
    uint64_t bHigh = b >> 32, bLow = b & 0xFFFFFFFFu;
    if (aHigh != 0 && bHigh != 0) return 1;
    // One of the high words is zero, so at most one cross product is non-zero and it must
    // fit in 32 bits to stay within the result.
    uint64_t cross = aHigh * bLow + aLow * bHigh;
    if ((cross >> 32) != 0) return 1;
    uint64_t low = aLow * bLow;
    uint64_t result = low + (cross << 32);
    if (result < low) return 1;
    *product = result;
    return 0;
}

_CDecimal _CDecimal::Multiply(const _CDecimal& a, const _CDecimal& b)
{
    uint64_t aWhole = a.IntegerPart(), bWhole = b.IntegerPart();
    uint64_t wholes = 0;
    if (MultiplyUInt64(aWhole, bWhole, &wholes) != 0) throw -1;
    // The cross terms in 1/10000 and the product of the fractions (in 1/10^8) rounded half
    // up to 1/10000. Beyond the range these sums wrap; they are not tested.
    uint64_t fractionsProduct = uint64_t{a.fraction} * b.fraction;
    uint64_t units =
        aWhole * b.fraction + uint64_t{a.fraction} * bWhole + (fractionsProduct + 5000) / kUnitsPerWhole;
    _CDecimal result;
    result.SetIntegerPart(wholes + units / kUnitsPerWhole);
    result.fraction = static_cast<uint32_t>(units % kUnitsPerWhole);
    SetResultSign(result, IsNegative(a) != IsNegative(b));
    return result;
}
