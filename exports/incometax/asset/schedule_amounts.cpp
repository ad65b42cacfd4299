// The figures the schedule computes where the core holds none: the guarantee
// amount, the rate amount (the depreciation before the adjustment), the base
// of the equal depreciation; and the texts of the amount fields.
#include <cstring>

#include <win32/format.h>

#include "list_of_items.h"
#include "rate_tables.h"

namespace incometax::asset {

namespace {

// The limit of the equal depreciation of kind 10, 100,000 yen.
constexpr int32_t kEqualDepreciationCap = 100'000;
constexpr int32_t kLimitRuleKind = 10;
constexpr uint64_t kUnitsPerYen = 10000;

_CDecimal Currency(int64_t units)
{
    return _CDecimal(CY(units));
}

// Acquisition cost less the cost reduction.
_CDecimal DepreciableCost(const StKOTEISHISANINFO& asset)
{
    return _CDecimal::Subtract(Currency(asset.acquisitionCost), Currency(asset.costReduction));
}

}  // namespace

_CDecimal CheckedProduct(const _CDecimal& a, const _CDecimal& b)
{
    _CDecimal product = _CDecimal::Multiply(a, b);
    // The division after it takes the product's units (integer part x 10000
    // + fraction) as one 64-bit number: a product whose units do not fit
    // there would be divided wrapped, so it is refused as the decimal type
    // refuses a product beyond 64 bits.
    uint64_t units = 0;
    if (MultiplyUInt64(product.IntegerPart(), kUnitsPerYen, &units) != 0 || units + product.fraction < units)
        throw -1;
    return product;
}

void ClaListofItems::CalcGuaranteeAmount(const StKOTEISHISANINFO& asset, _CDecimal& out, int16_t roundingMode)
{
    out = _CDecimal();
    // The tables hold lives 1 to 101; any other life has no guarantee amount
    // (as life 0), never a rate from outside the table.
    if (asset.usefulLife < 1 || asset.usefulLife > kRateTableLives) return;
    const GuaranteeRateTable& table =
        asset.method == kMethodDeclining200 ? Guarantee200RateTable : Guarantee250RateTable;
    int32_t tenths = table[static_cast<size_t>(asset.usefulLife - 1)];
    _CDecimal rate(tenths / 10, static_cast<uint32_t>(tenths % 10) * 1000);
    _CDecimal guarantee =
        _CDecimal::Divide(CheckedProduct(DepreciableCost(asset), rate), _CDecimal(10000, 0));
    guarantee.Round(roundingMode, 0);
    out = guarantee;
}

bool ClaListofItems::CalcRateAmount(const StKOTEISHISANINFO& asset, _CDecimal& out, int32_t, int32_t,
                                    int16_t roundingMode)
{
    out = _CDecimal();
    if (asset.rate == 0) return true;
    _CDecimal base = asset.openingBookValue != 0 ? Currency(asset.openingBookValue)
                     : asset.inheritance == 1    ? Currency(asset.inheritedBookValue)
                                                 : DepreciableCost(asset);
    try {
        // The rate is a whole number of thousandths: the product is exact.
        _CDecimal amount = _CDecimal::DivideByDouble(CheckedProduct(base, _CDecimal(asset.rate, 0)), 1000.0);
        amount.Round(roundingMode, 0);
        out = amount;
        return true;
    } catch (int) {
        // A product beyond the decimal type's range: the amount is unknown.
        out = _CDecimal();
        return false;
    }
}

void ClaListofItems::CalcEqualDepreciationBase(const StKOTEISHISANINFO& asset, _CDecimal& out)
{
    out = _CDecimal();
    _CDecimal result;
    if (asset.kindCode == kLimitRuleKind &&
        (asset.method == kMethodOldStraight || asset.method == kMethodStraight)) {
        if (asset.limitIsAmount == 0) {
            // The limit is a percentage: 10 % is held as 10.
            _CDecimal share = _CDecimal::DivideByDouble(Currency(asset.depreciationLimit), 100.0);
            share.Round(2, 3);
            result = _CDecimal::Multiply(DepreciableCost(asset), share);
            result.Round(2, 1);
        } else {
            result = Currency(asset.depreciationLimit);
        }
        _CDecimal cap(kEqualDepreciationCap, 0);
        if (_CDecimal::IsGreater(result, cap)) result = cap;
    } else {
        result = _CDecimal::Multiply(DepreciableCost(asset), _CDecimal(0, 500));
        result.Round(2, 1);
    }
    out = result;
}

void ClaListofItems::AmountText(_CDecimal value, char (&field)[13])
{
    std::memset(field, 0, sizeof field);
    try {
        const char* text = value.Format(0, 0);
        if (text != nullptr && std::strlen(text) < sizeof field) std::strcpy(field, text);
    } catch (int) {
        // Beyond the decimal type's range: the field stays empty.
    }
}

void ClaListofItems::CurrencyText(int64_t units, char (&field)[13])
{
    AmountText(Currency(units), field);
}

}  // namespace incometax::asset
