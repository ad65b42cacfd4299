// Number conversions with the Windows C runtime's rules: 32-bit results and
// a locale-independent decimal reading.
#include <win32/crt.h>

#include <locale.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

bool IsSpace(char c)
{
    // Space and the control characters tab through carriage return, judged without the locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // 99 is above every base up to 36, so any character that is not a letter or digit ends the
    // digit loops.
    return 99;
}

const char* SkipBlanks(const char* p)
{
    while (IsSpace(*p)) ++p;
    return p;
}

// The C locale, made once; strtod_l reads with it whatever setlocale says.
locale_t CLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

}  // namespace

namespace crt {

int32_t atol(const char* text)
{
    // A null pointer reads as 0 and leaves errno alone.
    if (text == nullptr) return 0;
    const char* p = SkipBlanks(text);
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    // The magnitude is kept just beyond 2^31, so it never overflows.
    int64_t magnitude = 0;
    constexpr int64_t kLimit = int64_t{1} << 31;
    // Reading stops at the first non-digit; no digits at all gives 0.
    for (; IsDigit(*p); ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > kLimit) magnitude = kLimit + 1;
    }
    int64_t value = negative ? -magnitude : magnitude;
    // Out-of-range values saturate and set ERANGE. "-2147483648" gives INT32_MIN without errno;
    // "-2147483649" saturates to kLimit + 1, which is below INT32_MIN, so it gives INT32_MIN with
    // ERANGE.
    if (value > std::numeric_limits<int32_t>::max()) {
        errno = ERANGE;
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        errno = ERANGE;
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

int32_t atoi(const char* text)
{
    return atol(text);
}

uint32_t strtoul(const char* text, char** end, int base)
{
    auto finish = [end](const char* at, uint32_t value) {
        if (end != nullptr) *end = const_cast<char*>(at);
        return value;
    };
    if (text == nullptr) return finish(text, 0);
    if (base < 0 || base == 1 || base > 36) {
        errno = EINVAL;
        return finish(text, 0);
    }
    const char* p = SkipBlanks(text);
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    // The prefix counts only when a hex digit follows it. "0xg" in base 16 reads as 0, with the
    // end left at the 'x'.
    bool hexPrefix = p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) < 16;
    if ((base == 0 || base == 16) && hexPrefix) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        // With base 0, a leading 0 picks octal, otherwise decimal.
        base = p[0] == '0' ? 8 : 10;
    }
    const char* digits = p;
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; DigitValue(*p) < base; ++p) {
        magnitude = magnitude * base + DigitValue(*p);
        if (magnitude > 0xFFFFFFFFu) {
            overflow = true;
            magnitude = 0xFFFFFFFFu;
        }
    }
    // No digits: 0, with the end pointing at the original text, blanks and sign included.
    if (p == digits) return finish(text, 0);
    // Overflow gives 0xFFFFFFFF whatever the sign.
    if (overflow) {
        errno = ERANGE;
        return finish(p, 0xFFFFFFFFu);
    }
    auto value = static_cast<uint32_t>(magnitude);
    // A minus sign negates modulo 2^32, so "-1" gives 0xFFFFFFFF.
    return finish(p, negative ? 0u - value : value);
}

double strtod(const char* text, char** end)
{
    if (end != nullptr) *end = const_cast<char*>(text);
    if (text == nullptr) return 0;
    // Find the decimal number's extent, then let the C library read just it.
    const char* start = SkipBlanks(text);
    const char* p = start;
    if (*p == '-' || *p == '+') ++p;
    size_t digits = 0;
    for (; IsDigit(*p); ++p) ++digits;
    if (*p == '.') {
        ++p;
        for (; IsDigit(*p); ++p) ++digits;
    }
    // No digits on either side of the point (for example "+" or ".") gives 0, with the end left at
    // the text.
    if (digits == 0) return 0;
    // The exponent is taken only when digits follow it, so "1e" reads as 1 with the end at the
    // 'e'.
    if (*p == 'e' || *p == 'E') {
        const char* exponent = p + 1;
        if (*exponent == '-' || *exponent == '+') ++exponent;
        if (IsDigit(*exponent)) {
            p = exponent;
            while (IsDigit(*p)) ++p;
        }
    }
    // The copy limits strtod_l to the extent found above, so the end pointer is computed here, not
    // by strtod_l.
    std::string number(start, p);
    double value = strtod_l(number.c_str(), nullptr, CLocale());
    if (end != nullptr) *end = const_cast<char*>(p);
    return value;
}

double atof(const char* text)
{
    return strtod(text, nullptr);
}

}  // namespace crt

char* _ltoa(int32_t value, char* buffer, int radix)
{
    if (buffer == nullptr) return nullptr;
    if (radix < 2 || radix > 36) {
        // An unsupported radix yields an empty string.
        buffer[0] = '\0';
        return buffer;
    }
    // Only base 10 shows a sign; other radixes print the 32-bit pattern, so -1 in base 16 gives
    // "ffffffff".
    bool negative = radix == 10 && value < 0;
    uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // Base 2 needs at most 32 digits; the terminator is not stored here.
    char digits[33];
    size_t count = 0;
    do {
        digits[count++] = "0123456789abcdefghijklmnopqrstuvwxyz"[magnitude % radix];
        magnitude /= radix;
    } while (magnitude != 0);
    char* out = buffer;
    if (negative) *out++ = '-';
    while (count > 0) *out++ = digits[--count];
    *out = '\0';
    return buffer;
}

char* _itoa(int32_t value, char* buffer, int radix)
{
    return _ltoa(value, buffer, radix);
}
