// Quotients by a decimal, a double or a long: long division to five decimals, the fifth
// rounded half up. A zero divisor throws -1 rather than trapping.
#include "decimal_private.h"

using namespace decimal_detail;

namespace {

// dividend / divisor, both magnitudes in units; the divisor is non-zero.
void SetQuotient(_CDecimal& result, uint64_t dividend, uint64_t divisor, bool negative)
{
    uint64_t whole = dividend / divisor;
    uint64_t remainder = dividend % divisor;
    uint64_t fiveDecimals = 0;
    if (remainder != 0) {
        for (int place = 0; place < 5; ++place) {
            remainder *= 10;
            fiveDecimals = fiveDecimals * 10 + remainder / divisor;
            remainder %= divisor;
        }
    }
    SetWholeAndFiveDecimals(result, whole, fiveDecimals);
    SetResultSign(result, negative);
}

}  // namespace

_CDecimal _CDecimal::Divide(const _CDecimal& a, const _CDecimal& b)
{
    uint64_t divisor = MagnitudeUnits(b);
    if (divisor == 0) throw -1;
    _CDecimal result;
    SetQuotient(result, MagnitudeUnits(a), divisor, IsNegative(a) != IsNegative(b));
    return result;
}

_CDecimal _CDecimal::DivideByDouble(const _CDecimal& a, double divisor)
{
    // A double below 0.00005 in magnitude becomes a zero value and is refused by Divide.
    return Divide(a, _CDecimal(divisor));
}

_CDecimal& _CDecimal::DivideAssignLong(int32_t divisor)
{
    if (divisor == 0) throw -1;
    SetQuotient(*this, MagnitudeUnits(*this), AbsoluteValue(divisor) * kUnitsPerWhole,
                IsNegative(*this) != (divisor < 0));
    return *this;
}
