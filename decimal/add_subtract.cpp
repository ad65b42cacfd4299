// Sums and differences of decimals and currency values, worked on the signed units. Only Add
// tests the range; the others wrap as unsigned 64-bit arithmetic does beyond it.
#include "decimal_private.h"

using namespace decimal_detail;

namespace {

_CDecimal FromUnits(int64_t units)
{
    _CDecimal result;
    SetSignedUnits(result, units);
    return result;
}

int64_t WrappingSum(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

int64_t WrappingDifference(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

}  // namespace

int64_t decimal::AddUnits(int64_t a, int64_t b)
{
    // Summed wider than 64 bits so that a sum past the signed range is refused, never wrapped
    // back into it.
    __int128 sum = static_cast<__int128>(a) + b;
    if (sum >= static_cast<__int128>(kAddLimitUnits) || sum <= -static_cast<__int128>(kAddLimitUnits))
        throw -1;
    return static_cast<int64_t>(sum);
}

int64_t decimal::SubtractUnits(int64_t a, int64_t b)
{
    return WrappingDifference(a, b);
}

_CDecimal _CDecimal::Add(const _CDecimal& a, const _CDecimal& b)
{
    return FromUnits(decimal::AddUnits(SignedUnits(a), SignedUnits(b)));
}

_CDecimal _CDecimal::Subtract(const _CDecimal& a, const _CDecimal& b)
{
    return FromUnits(decimal::SubtractUnits(SignedUnits(a), SignedUnits(b)));
}

_CDecimal _CDecimal::CurrencyPlus(CY c, const _CDecimal& b)
{
    return FromUnits(WrappingSum(c.int64, SignedUnits(b)));
}

_CDecimal _CDecimal::CurrencyMinus(CY c, const _CDecimal& b)
{
    return FromUnits(WrappingDifference(c.int64, SignedUnits(b)));
}

_CDecimal& _CDecimal::AddAssign(const _CDecimal& other)
{
    SetSignedUnits(*this, WrappingSum(SignedUnits(*this), SignedUnits(other)));
    return *this;
}

_CDecimal& _CDecimal::AddAssignCurrency(CY currency)
{
    SetSignedUnits(*this, WrappingSum(SignedUnits(*this), currency.int64));
    return *this;
}
