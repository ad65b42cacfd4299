// The formatter: conversion directives, argument reading (typed or C variadic),
// padding, and the buffer rules of the sprintf-family entry points.
#include <win32/format.h>
#include <win32/module.h>
#include <win32/sjis.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "win32_private.h"

namespace {

// Widths and precisions beyond this are refused rather than allocated.
constexpr int kMaxWidth = 1 << 20;

// IntegerBits narrows by this: Char to 8 bits, Short to 16, Long64 and Full keep all 64, and every
// other length narrows to 32.
enum class Length { Default, Char, Short, Long32, Long64, Full, LongDouble, Wide };

// Refused fails the whole call with a message on stderr; Unknown copies the directive text into
// the output unchanged and consumes no argument; Percent emits one '%'.
enum class Conversion { Signed, Unsigned, Character, Text, Floating, Pointer, Percent, Refused, Unknown };

struct Directive {
    bool left = false, plus = false, space = false, alternate = false, zero = false;
    bool widthFromArg = false, precisionFromArg = false;
    int width = 0;
    // -1 means no precision was given; integers then allow zero padding, and floating conversions
    // default to 6.
    int precision = -1;
    Length length = Length::Default;
    char letter = 0;
    Conversion conversion = Conversion::Unknown;
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads digits as a width or precision; false when beyond kMaxWidth.
bool ReadNumber(const char*& p, int& value)
{
    // The check after each digit stops before int overflow, so "1048577" fails on its last digit
    // because it exceeds kMaxWidth (1048576).
    value = 0;
    for (; IsDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value > kMaxWidth) return false;
    }
    return true;
}

// With l or w, c and s are refused, so only single-byte characters and byte strings are produced;
// n, a, A, S, C and Z are refused whatever the length.
Conversion Classify(char letter, Length length)
{
    switch (letter) {
        case 'd':
        case 'i':
            return Conversion::Signed;
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            return Conversion::Unsigned;
        case 'c':
            return length == Length::Wide || length == Length::Long32 ? Conversion::Refused
                                                                      : Conversion::Character;
        case 's':
            return length == Length::Wide || length == Length::Long32 ? Conversion::Refused
                                                                      : Conversion::Text;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            return Conversion::Floating;
        case 'p':
            return Conversion::Pointer;
        case '%':
            return Conversion::Percent;
        case 'n':
        case 'a':
        case 'A':
        case 'S':
        case 'C':
        case 'Z':
            return Conversion::Refused;
        default:
            return Conversion::Unknown;
    }
}

// Parses the directive that follows a '%'; `p` ends behind it. A directive cut short by
// the end of the format, or with an oversized number, is Refused or Unknown.
Directive ParseDirective(const char*& p)
{
    Directive directive;
    // Flags may repeat and come in any order; a repeat just sets the same bit again.
    for (;; ++p) {
        if (*p == '-')
            directive.left = true;
        else if (*p == '+')
            directive.plus = true;
        else if (*p == ' ')
            directive.space = true;
        else if (*p == '#')
            directive.alternate = true;
        else if (*p == '0')
            directive.zero = true;
        else
            break;
    }
    if (*p == '*') {
        directive.widthFromArg = true;
        ++p;
    } else if (!ReadNumber(p, directive.width)) {
        directive.conversion = Conversion::Refused;
        return directive;
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            directive.precisionFromArg = true;
            ++p;
        } else if (!ReadNumber(p, directive.precision)) {
            directive.conversion = Conversion::Refused;
            return directive;
        }
    }
    // Two- and three-character modifiers are tested before their one-character prefixes, so "hh"
    // is Char rather than Short; a bare 'I' not followed by 64 or 32 means Full.
    if (p[0] == 'h' && p[1] == 'h')
        directive.length = Length::Char, p += 2;
    else if (p[0] == 'h')
        directive.length = Length::Short, ++p;
    else if (p[0] == 'l' && p[1] == 'l')
        directive.length = Length::Long64, p += 2;
    else if (p[0] == 'l')
        directive.length = Length::Long32, ++p;
    else if (p[0] == 'I' && p[1] == '6' && p[2] == '4')
        directive.length = Length::Long64, p += 3;
    else if (p[0] == 'I' && p[1] == '3' && p[2] == '2')
        directive.length = Length::Long32, p += 3;
    else if (p[0] == 'I' || p[0] == 'z' || p[0] == 't' || p[0] == 'j')
        directive.length = Length::Full, ++p;
    else if (p[0] == 'L')
        directive.length = Length::LongDouble, ++p;
    else if (p[0] == 'w')
        directive.length = Length::Wide, ++p;
    // The conversion stays Unknown, so FormatArgs copies the partial directive verbatim and its
    // loop then stops on the NUL that p now points to.
    if (*p == '\0') return directive;
    directive.letter = *p++;
    directive.conversion = Classify(directive.letter, directive.length);
    return directive;
}

// The integer of an argument narrowed to the directive's width, then widened back
// with or without its sign.
std::optional<uint64_t> IntegerBits(const layer::FormatArg& arg, const Directive& directive, bool isSigned)
{
    using Kind = layer::FormatArg::Kind;
    // Only Signed, Unsigned and Pointer kinds yield an integer; any other kind makes the caller's
    // conversion fail.
    uint64_t raw;
    if (arg.kind() == Kind::Signed)
        raw = static_cast<uint64_t>(arg.signedValue());
    else if (arg.kind() == Kind::Unsigned || arg.kind() == Kind::Pointer)
        raw = arg.unsignedValue();
    else
        return std::nullopt;
    switch (directive.length) {
        case Length::Char:
            // With hh, raw 0x1FF gives all-ones (-1) when signed and 0xFF (255) when unsigned.
            return isSigned ? static_cast<uint64_t>(static_cast<int8_t>(raw)) : static_cast<uint8_t>(raw);
        case Length::Short:
            return isSigned ? static_cast<uint64_t>(static_cast<int16_t>(raw)) : static_cast<uint16_t>(raw);
        case Length::Long64:
        case Length::Full:
            return raw;
        default:
            return isSigned ? static_cast<uint64_t>(static_cast<int32_t>(raw)) : static_cast<uint32_t>(raw);
    }
}

std::string Digits(uint64_t value, int base, bool upper)
{
    const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    // Remainders are prepended, so digits come out most significant first; the do-while yields "0"
    // for zero.
    do {
        text.insert(text.begin(), symbols[value % base]);
        value /= base;
    } while (value != 0);
    return text;
}

// Pads `body` (whose first `prefixLength` bytes are a sign or "0x") to the
// directive's width.
std::string Pad(std::string body, size_t prefixLength, const Directive& directive, bool zeroPads)
{
    size_t width = static_cast<size_t>(directive.width);
    if (body.size() >= width) return body;
    size_t missing = width - body.size();
    if (directive.left) return body.append(missing, ' ');
    // Zero padding goes after the prefix, so width 6 on "-42" gives "-00042" rather than "000-42".
    if (zeroPads) return body.insert(prefixLength, missing, '0');
    return body.insert(0, missing, ' ');
}

std::string SignPrefix(bool negative, const Directive& directive)
{
    if (negative) return "-";
    if (directive.plus) return "+";
    if (directive.space) return " ";
    return "";
}

std::optional<std::string> FormatInteger(const layer::FormatArg& arg, const Directive& directive)
{
    bool isSigned = directive.conversion == Conversion::Signed;
    auto bits = IntegerBits(arg, directive, isSigned);
    if (!bits) return std::nullopt;
    // The sign is read from the top bit that IntegerBits sign-extended.
    bool negative = isSigned && static_cast<int64_t>(*bits) < 0;
    // Unsigned negation gives the magnitude even for the most negative value: 0x8000000000000000
    // stays itself and prints 9223372036854775808.
    uint64_t magnitude = negative ? 0 - *bits : *bits;
    int base = directive.letter == 'o' ? 8 : (directive.letter == 'x' || directive.letter == 'X') ? 16 : 10;
    // A zero with precision 0 prints no digits, so "%.0d" of 0 leaves only width padding.
    std::string digits =
        directive.precision == 0 && magnitude == 0 ? "" : Digits(magnitude, base, directive.letter == 'X');
    // Precision is a minimum digit count: "%.5x" of 0x1f gives "0001f".
    if (directive.precision > static_cast<int>(digits.size()))
        digits.insert(0, directive.precision - digits.size(), '0');
    std::string prefix = isSigned ? SignPrefix(negative, directive) : "";
    // # with o guarantees one leading zero; when precision padding already supplied one, nothing
    // is added.
    if (directive.alternate && base == 8 && (digits.empty() || digits[0] != '0'))
        digits.insert(digits.begin(), '0');
    // 0x or 0X is added only for nonzero values and counts as prefix, so zero padding goes after
    // it.
    if (directive.alternate && base == 16 && magnitude != 0) prefix = directive.letter == 'X' ? "0X" : "0x";
    // A precision turns off the zero flag, so "%05.3d" of 7 gives "  007".
    return Pad(prefix + digits, prefix.size(), directive, directive.zero && directive.precision < 0);
}

// Bytes of `text` up to `limit`, never ending on a lead byte whose trail lies
// beyond the limit. Reads no further than the limit (the text may be a
// fixed-width field without a NUL).
size_t TextLength(const char* text, int limit)
{
    if (limit < 0) return std::strlen(text);
    // strnlen stops at a NUL or at the limit, whichever comes first.
    size_t available = strnlen(text, static_cast<size_t>(limit));
    size_t at = 0;
    // With limit 3 and a lead byte at index 2, the loop stops with 2, so no half character is
    // kept.
    while (at < available) {
        if (!IsDBCSLeadByte(static_cast<BYTE>(text[at])))
            ++at;
        else if (at + 1 < available)
            at += 2;
        else
            break;
    }
    return at;
}

// A null text prints as empty; a Signed or Unsigned argument equal to zero also prints as empty;
// any other kind fails.
std::optional<std::string> FormatText(const layer::FormatArg& arg, const Directive& directive)
{
    using Kind = layer::FormatArg::Kind;
    const char* text = "";
    if (arg.kind() == Kind::Text) {
        if (arg.text() != nullptr) text = arg.text();
    } else if (!((arg.kind() == Kind::Signed && arg.signedValue() == 0) ||
                 (arg.kind() == Kind::Unsigned && arg.unsignedValue() == 0))) {
        return std::nullopt;
    }
    // The zero flag is honoured for text, so "%05s" of "ab" gives "000ab".
    return Pad(std::string(text, TextLength(text, directive.precision)), 0, directive, directive.zero);
}

std::optional<std::string> FormatCharacter(const layer::FormatArg& arg, const Directive& directive)
{
    Directive asChar = directive;
    asChar.length = Length::Char;
    auto bits = IntegerBits(arg, asChar, false);
    // Pointer kind is rejected even though IntegerBits accepts it; only the low byte is printed,
    // so 0x141 gives 'A'.
    if (!bits || arg.kind() == layer::FormatArg::Kind::Pointer) return std::nullopt;
    return Pad(std::string(1, static_cast<char>(*bits)), 0, directive, directive.zero);
}

std::optional<std::string> FormatFloatingArg(const layer::FormatArg& arg, const Directive& directive)
{
    if (arg.kind() != layer::FormatArg::Kind::Floating) return std::nullopt;
    double value = arg.floatingValue();
    bool negative = std::signbit(value);
    bool finite = std::isfinite(value);
    // NaN never takes '-', even with its sign bit set; '+' or ' ' still apply.
    std::string prefix = std::isnan(value) ? SignPrefix(false, directive) : SignPrefix(negative, directive);
    std::string body =
        layer::detail::FormatFloating(std::fabs(value), directive.letter,
                                      directive.precision < 0 ? 6 : directive.precision, directive.alternate);
    // Zero padding applies only to finite values, so "%08f" of infinity pads with spaces.
    return Pad(prefix + body, prefix.size(), directive, directive.zero && finite);
}

std::optional<std::string> FormatPointer(const layer::FormatArg& arg, const Directive& directive)
{
    Directive asFull = directive;
    asFull.length = Length::Full;
    auto bits = IntegerBits(arg, asFull, false);
    if (!bits) return std::nullopt;
    std::string digits = Digits(*bits, 16, true);
    // Hex digits are zero-filled to twice the pointer size, e.g. 16 digits on 64-bit; min keeps
    // the fill count from wrapping below zero; the zero flag is ignored.
    digits.insert(0, 2 * sizeof(void*) - std::min(digits.size(), 2 * sizeof(void*)), '0');
    return Pad(digits, 0, directive, false);
}

void NoteRefusal(const char* format)
{
    std::fprintf(stderr, "%s: format refused: %s\n", layer::ProgramName(),
                 layer::Cp932ToUtf8Lossy(format == nullptr ? "(null)" : format).c_str());
}

// Reads the width or precision argument of a directive: negative widths left-align,
// negative precisions count as none.
bool TakeStar(std::span<const layer::FormatArg> args, size_t& next, int& value)
{
    // A missing argument fails the whole call.
    if (next >= args.size()) return false;
    const layer::FormatArg& arg = args[next++];
    int64_t raw;
    if (arg.kind() == layer::FormatArg::Kind::Signed)
        raw = arg.signedValue();
    else if (arg.kind() == layer::FormatArg::Kind::Unsigned)
        raw = static_cast<int64_t>(arg.unsignedValue());
    else
        return false;
    // Only the low 32 bits count, as with an int vararg: unsigned 0xFFFFFFFF becomes -1, which as
    // a width means left-aligned width 1.
    raw = static_cast<int32_t>(raw);
    if (raw > kMaxWidth || raw < -kMaxWidth) return false;
    value = static_cast<int>(raw);
    return true;
}

}  // namespace

namespace layer {

// Arguments are consumed in order: star width, star precision, then the value. Any failure reports
// the format on stderr and returns nullopt; surplus arguments are ignored.
std::optional<std::string> FormatArgs(const char* format, std::span<const FormatArg> args)
{
    auto refuse = [format]() -> std::optional<std::string> {
        NoteRefusal(format);
        return std::nullopt;
    };
    if (format == nullptr) return refuse();
    std::string out;
    size_t next = 0;
    for (const char* p = format; *p != '\0';) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        // start is kept so an Unknown directive is copied whole: "%y" gives "%y" and consumes
        // nothing.
        const char* start = p++;
        Directive directive = ParseDirective(p);
        if (directive.conversion == Conversion::Refused) return refuse();
        if (directive.conversion == Conversion::Unknown) {
            out.append(start, p);
            continue;
        }
        // A percent directive consumes nothing and ignores width, so "%5%" gives a bare '%'.
        if (directive.conversion == Conversion::Percent) {
            out += '%';
            continue;
        }
        if (directive.widthFromArg) {
            if (!TakeStar(args, next, directive.width)) return refuse();
            if (directive.width < 0) {
                directive.left = true;
                directive.width = -directive.width;
            }
        }
        if (directive.precisionFromArg) {
            if (!TakeStar(args, next, directive.precision)) return refuse();
            if (directive.precision < 0) directive.precision = -1;
        }
        // The value argument must exist even when star arguments were found.
        if (next >= args.size()) return refuse();
        const FormatArg& arg = args[next++];
        std::optional<std::string> piece;
        switch (directive.conversion) {
            case Conversion::Signed:
            case Conversion::Unsigned:
                piece = FormatInteger(arg, directive);
                break;
            case Conversion::Character:
                piece = FormatCharacter(arg, directive);
                break;
            case Conversion::Text:
                piece = FormatText(arg, directive);
                break;
            case Conversion::Floating:
                piece = FormatFloatingArg(arg, directive);
                break;
            // Only Pointer reaches here, since Refused, Unknown and Percent were handled above.
            default:
                piece = FormatPointer(arg, directive);
                break;
        }
        if (!piece) return refuse();
        out += *piece;
    }
    return out;
}

// FormatVa and FormatArgs parse with the same ParseDirective, so the argument order built here
// matches the one FormatArgs consumes.
std::optional<std::string> FormatVa(const char* format, va_list args)
{
    if (format == nullptr) {
        NoteRefusal(format);
        return std::nullopt;
    }
    // Reads each argument with the type its conversion names, then formats
    // them through the typed path.
    std::vector<FormatArg> typed;
    for (const char* p = format; *p != '\0';) {
        if (*p++ != '%') continue;
        Directive directive = ParseDirective(p);
        if (directive.conversion == Conversion::Refused) {
            NoteRefusal(format);
            return std::nullopt;
        }
        if (directive.conversion == Conversion::Unknown || directive.conversion == Conversion::Percent)
            continue;
        // Star arguments are read before the value, in the order FormatArgs takes them.
        if (directive.widthFromArg) typed.emplace_back(va_arg(args, int));
        if (directive.precisionFromArg) typed.emplace_back(va_arg(args, int));
        switch (directive.conversion) {
            case Conversion::Signed:
                if (directive.length == Length::Long64)
                    typed.emplace_back(va_arg(args, long long));
                else if (directive.length == Length::Full)
                    typed.emplace_back(va_arg(args, ptrdiff_t));
                else
                    typed.emplace_back(va_arg(args, int));
                break;
            case Conversion::Unsigned:
                if (directive.length == Length::Long64)
                    typed.emplace_back(va_arg(args, unsigned long long));
                else if (directive.length == Length::Full)
                    typed.emplace_back(va_arg(args, size_t));
                else
                    typed.emplace_back(va_arg(args, unsigned));
                break;
            case Conversion::Character:
                // A character arrives promoted to int through the variadic call.
                typed.emplace_back(va_arg(args, int));
                break;
            case Conversion::Text:
                typed.emplace_back(va_arg(args, const char*));
                break;
            case Conversion::Floating:
                if (directive.length == Length::LongDouble)
                    typed.emplace_back(va_arg(args, long double));
                else
                    typed.emplace_back(va_arg(args, double));
                break;
            default:
                typed.emplace_back(va_arg(args, void*));
                break;
        }
    }
    // A format refused during the reading pass never reaches this call.
    return FormatArgs(format, typed);
}

// On failure, an empty string is written when buffer is non-null and -1 is returned; otherwise
// CopyOutCut's count is returned, bounded by WSPRINTF_LIMIT.
int WsprintfSized(char* buffer, const std::optional<std::string>& text)
{
    if (!text) {
        if (buffer != nullptr) buffer[0] = '\0';
        return -1;
    }
    return static_cast<int>(detail::CopyOutCut(*text, buffer, WSPRINTF_LIMIT));
}

int SprintfSized(char* buffer, size_t size, const std::optional<std::string>& text)
{
    if (buffer == nullptr || size == 0) return -1;
    // All-or-nothing: the text must fit with its NUL, so "hello" in size 5 leaves an empty buffer
    // and returns -1.
    if (!text || text->size() >= size) {
        buffer[0] = '\0';
        return -1;
    }
    std::memcpy(buffer, text->c_str(), text->size() + 1);
    return static_cast<int>(text->size());
}

int SnprintfSized(char* buffer, size_t size, size_t count, const std::optional<std::string>& text)
{
    if (buffer == nullptr || size == 0) return -1;
    if (!text) {
        buffer[0] = '\0';
        return -1;
    }
    // _TRUNCATE means as many characters as the buffer holds.
    size_t limit = count == _TRUNCATE ? size - 1 : count;
    // A count beyond the buffer's room fails outright when the text does not fit; otherwise the
    // limit is capped at that room.
    if (limit > size - 1) {
        if (text->size() > size - 1) {
            buffer[0] = '\0';
            return -1;
        }
        limit = size - 1;
    }
    size_t length = detail::CopyOutCut(*text, buffer, limit + 1);
    // When CopyOutCut stores fewer bytes than the whole text, the result is -1 even though a cut
    // text was written.
    return length == text->size() ? static_cast<int>(length) : -1;
}

}  // namespace layer

// Both entry points read the va_list through FormatVa, then apply their own buffer rules.
int wvsprintfA(LPSTR buffer, LPCSTR format, va_list args)
{
    return layer::WsprintfSized(buffer, layer::FormatVa(format, args));
}

int vsprintf_s(char* buffer, size_t size, const char* format, va_list args)
{
    return layer::SprintfSized(buffer, size, layer::FormatVa(format, args));
}

namespace layer {

// Drops a first insert whose text is exactly "FirstVariableArgument"; a null or non-text first
// element, and every other element, stays.
std::span<const FormatArg> WithoutInsertMarker(std::span<const FormatArg> inserts)
{
    if (!inserts.empty() && inserts.front().kind() == FormatArg::Kind::Text && inserts.front().text() &&
        std::string_view(inserts.front().text()) == "FirstVariableArgument")
        return inserts.subspan(1);
    return inserts;
}

}  // namespace layer
