// Reading a _CDecimal from text: blanks, a minus sign, digits with "," skipped anywhere in
// the integer part, and up to five decimals of which the fifth is rounded half up.
#include "decimal_private.h"

using namespace decimal_detail;

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

_CDecimal::_CDecimal(const char* number)
{
    // A null text reads as the empty text.
    if (number == nullptr) return;
    const char* p = number;
    while (*p == ' ') ++p;
    // "-5" is -5, but "-.5" is +0.5 and "- 5" is 0: the minus counts only before a digit.
    if (*p == '-') {
        ++p;
        if (IsDigit(*p)) sign = -1;
    }
    // No range test: an integer part beyond 64 bits wraps modulo 2^64.
    uint64_t whole = 0;
    for (;; ++p) {
        if (IsDigit(*p)) {
            whole = whole * 10 + static_cast<uint64_t>(*p - '0');
        } else if (*p != ',') {
            break;
        }
    }
    uint64_t fiveDecimals = 0;
    if (*p == '.') {
        ++p;
        for (int place = 0; place < 5; ++place) {
            fiveDecimals *= 10;
            if (IsDigit(*p)) fiveDecimals += static_cast<uint64_t>(*p++ - '0');
        }
    }
    SetWholeAndFiveDecimals(*this, whole, fiveDecimals);
}

_CDecimal& _CDecimal::SetText(const char* number)
{
    return SetValue(_CDecimal(number));
}
