// The value rules of the breakdown lists.
#include "breakdown_values.h"

#include "out_put_xml.h"

namespace incometax::statement {

std::string AreaText(int64_t units, int decimals)
{
    if (units == 0) return std::string();
    char text[32] = {};
    ClOutPutXML::FormatAmountText(units, text, sizeof text, decimals);
    return text;
}

StQuantity ReadQuantity(std::string_view text)
{
    StQuantity quantity;
    for (char c : text) {
        if (c < '0' || c > '9') {
            quantity.notDigits = true;
            return quantity;
        }
    }
    // The fields hold at most ten digits, which 64 bits take whole.
    for (char c : text) quantity.number = quantity.number * 10 + static_cast<uint64_t>(c - '0');
    if (quantity.number != 0) quantity.text = std::to_string(quantity.number);
    return quantity;
}

}  // namespace incometax::statement
