// Amount and name conversions of the collected records.
#include "account_items.h"

#include <win32/mbcs.h>

#include <charconv>
#include <string>

namespace corptax {

_CDecimal DecimalFromUnits(int64_t units)
{
    // The magnitude of INT64_MIN does not fit a signed value; unsigned
    // arithmetic gives it exactly.
    uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    _CDecimal value;
    value.SetIntegerPart(magnitude / 10000);
    value.fraction = static_cast<uint32_t>(magnitude % 10000);
    value.sign = units < 0 ? -1 : 1;
    return value;
}

int64_t UnitsFromDecimal(const _CDecimal& value)
{
    uint64_t magnitude = value.IntegerPart() * 10000 + value.fraction;
    return value.sign < 0 ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

std::string YenText(int64_t yen)
{
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, yen).ptr;
    return std::string(digits, end);
}

void CopyName(char* field, std::string_view name, size_t maxBytes)
{
    std::string text(name);
    _mbsnbcpy(field, text.c_str(), maxBytes);
    field[maxBytes] = '\0';
}

}  // namespace corptax
