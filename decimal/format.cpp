// Writing a _CDecimal as text with 0 to 4 decimals into its own buffer, after rounding the
// value itself at the first decimal not written.
#include <cstdio>

#include "decimal_private.h"

using namespace decimal_detail;

const char* _CDecimal::Format(int decimals, int mode, int, int)
{
    // Round takes 16-bit arguments; a mode or digit that would not fit is refused as Round
    // refuses any other out of its range, never cut down into it.
    if (decimals >= -13 && decimals <= 4 && mode >= 0 && mode <= 2) {
        Round(static_cast<int16_t>(mode), static_cast<int16_t>(decimals + 1));
    }
    if (IntegerPart() == 0 && fraction == 0) sign = 1;
    if (decimals > 4) return nullptr;

    // The widest text, "-" with 20 digits, "." and 4 decimals, fits the 30 characters.
    char fractionDigits[16];
    std::snprintf(fractionDigits, sizeof fractionDigits, "%04u", static_cast<unsigned>(fraction));
    int written = std::snprintf(text, sizeof text, "%s%llu", IsNegative(*this) ? "-" : "",
                                static_cast<unsigned long long>(IntegerPart()));
    if (decimals >= 1) {
        std::snprintf(text + written, sizeof text - written, ".%.*s", decimals, fractionDigits);
    }
    return text;
}
