// Writing a _CDecimal as text with 0 to 4 decimals into its own buffer, after rounding the
// value itself at the first decimal not written.
#include <charconv>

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

    // Written digit by digit rather than through the printf family, which costs more than
    // the rest of an amount's work in a file of many amounts. The widest text, "-" with 20
    // digits, "." and 4 decimals, fits the 30 characters.
    char* out = text;
    char* const last = text + sizeof text - 1;
    if (IsNegative(*this)) *out++ = '-';
    out = std::to_chars(out, last, IntegerPart()).ptr;
    if (decimals >= 1) {
        // The fraction as four digits with leading zeros; a fraction a caller set past 9999
        // (kept when Round refused its arguments) is all its digits. The text takes the
        // first `decimals` of them.
        char digits[16];
        if (fraction < kUnitsPerWhole) {
            uint32_t rest = fraction;
            for (int n = 3; n >= 0; --n, rest /= 10) digits[n] = static_cast<char>('0' + rest % 10);
        } else {
            std::to_chars(digits, digits + sizeof digits, fraction);
        }
        *out++ = '.';
        for (int n = 0; n < decimals; ++n) *out++ = digits[n];
    }
    *out = '\0';
    return text;
}
