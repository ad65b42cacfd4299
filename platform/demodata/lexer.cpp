// Lines and tokens of a description, and conversions of their values.
#include <win32/sjis.h>

#include <cstring>

#include "demodata_private.h"

namespace demodata::detail {

// Always throws. Callers continue after Fail as though it never returns.
void Fail(int line, const std::string& message)
{
    throw DescriptionError(line, message);
}

// Splits the text at '\n' and numbers the lines from 1. Blank and comment-only lines are counted
// too, so error numbers match the text, but lines without tokens are not returned. Spaces, tabs
// and '\r' separate tokens. A '#' starts a comment only where a token would begin; inside a word
// it is kept.
std::vector<Line> Tokenize(std::string_view text)
{
    std::vector<Line> lines;
    int number = 0;
    size_t pos = 0;
    // The loop runs while pos is at most the size and breaks when a line ends at the end of the
    // text. This reads a last line that has no '\n'. A text ending in '\n' yields one empty final
    // line, which is only counted.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        Line line{number, {}};
        size_t i = 0;
        while (i < raw.size()) {
            char c = raw[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
                continue;
            }
            if (c == '#') break;
            Token token;
            std::string word;
            bool inKey = true;
            while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') {
                // A quote may sit anywhere in a word, and the quoted part joins the rest. ab"c d"e
                // gives the value "abc de". Once a quote has been seen, '=' no longer splits off a
                // key, so "x"=y is the value x=y.
                if (raw[i] == '"') {
                    token.quoted = true;
                    ++i;
                    while (true) {
                        if (i >= raw.size()) Fail(number, "a quoted text is not closed");
                        char q = raw[i++];
                        if (q == '"') break;
                        if (q == '\\') {
                            if (i >= raw.size()) Fail(number, "a quoted text is not closed");
                            char e = raw[i++];
                            switch (e) {
                                case 'n':
                                    word += '\n';
                                    break;
                                case 'r':
                                    word += '\r';
                                    break;
                                case 't':
                                    word += '\t';
                                    break;
                                case '"':
                                    word += '"';
                                    break;
                                case '\\':
                                    word += '\\';
                                    break;
                                default:
                                    Fail(number, std::string("unknown escape \\") + e);
                            }
                        } else {
                            word += q;
                        }
                    }
                    continue;
                }
                // Only the first '=' after a non-empty word splits off the key. a=b=c has the key
                // a and the value b=c, while =x has no key and the value =x.
                if (raw[i] == '=' && inKey && !token.quoted && !word.empty()) {
                    token.key = word;
                    word.clear();
                    inKey = false;
                    ++i;
                    continue;
                }
                word += raw[i++];
            }
            token.value = word;
            line.tokens.push_back(std::move(token));
        }
        if (!line.tokens.empty()) lines.push_back(std::move(line));
        if (end == text.size()) break;
    }
    return lines;
}

// Commas and underscores are dropped anywhere as separators, and an optional sign and 0x prefix
// are allowed. For example "1,000" gives 1000 and "-0x10" gives -16. The digits accumulate in 128
// bits and are checked after each step against INT64_MAX, so the most negative 64-bit value is
// rejected.
int64_t ParseInteger(int line, const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ',' && c != '_') digits += c;
    if (digits.empty()) Fail(line, "a number is missing");
    size_t index = 0;
    bool negative = false;
    if (digits[0] == '-' || digits[0] == '+') {
        negative = digits[0] == '-';
        index = 1;
    }
    int base = 10;
    if (digits.compare(index, 2, "0x") == 0 || digits.compare(index, 2, "0X") == 0) {
        base = 16;
        index += 2;
    }
    if (index >= digits.size()) Fail(line, "\"" + text + "\" is not a number");
    unsigned __int128 value = 0;
    for (; index < digits.size(); ++index) {
        char c = digits[index];
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : 99;
        if (digit >= base) Fail(line, "\"" + text + "\" is not a number");
        value = value * base + digit;
        if (value > static_cast<unsigned __int128>(INT64_MAX)) Fail(line, "\"" + text + "\" is too large");
    }
    return negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
}

// Turns yen with up to four decimals into units of 1/10000 yen. The sign is read from the text,
// not from the yen, so "-0.5" gives -5000. For example "-1.5" becomes -1 × 10000 - 5000 = -15000.
// An empty whole part, as in ".5", is rejected.
int64_t ParseAmount(int line, const std::string& text)
{
    std::string whole = text, fraction;
    if (auto dot = text.find('.'); dot != std::string::npos) {
        whole = text.substr(0, dot);
        fraction = text.substr(dot + 1);
    }
    if (fraction.size() > 4 || fraction.find_first_not_of("0123456789") != std::string::npos)
        Fail(line, "\"" + text + "\" is not an amount (yen with at most four decimals)");
    if (whole.find_first_not_of("0123456789,-+") != std::string::npos || whole.empty() || whole == "-")
        Fail(line, "\"" + text + "\" is not an amount (yen with at most four decimals)");
    int64_t yen = ParseInteger(line, whole);
    // Limiting the yen to 14 digits keeps yen × 10000 plus the fraction below 10^18, the bound
    // CloseEntry relies on for each amount.
    if (yen > 99999999999999 || yen < -99999999999999) Fail(line, "\"" + text + "\" is too large an amount");
    while (fraction.size() < 4) fraction += '0';
    int64_t units = std::stoll(fraction);
    bool negative = !whole.empty() && whole[0] == '-';
    return yen * 10000 + (negative ? -units : units);
}

// Every '-' is dropped, so yyyy-mm-dd and yyyymmdd are both accepted. The result is the integer
// yyyymmdd. February 29 needs a leap year under the Gregorian rule, so centuries count only when
// divisible by 400.
int64_t ParseDate(int line, const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != '-') digits += c;
    if (digits.size() != 8 || digits.find_first_not_of("0123456789") != std::string::npos)
        Fail(line, "\"" + text + "\" is not a date (yyyy-mm-dd)");
    int64_t date = std::stoll(digits);
    int year = static_cast<int>(date / 10000), month = static_cast<int>(date / 100 % 100),
        day = static_cast<int>(date % 100);
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month < 1 || month > 12 || day < 1 || day > days[month - 1] || (month == 2 && day == 29 && !leap))
        Fail(line, "\"" + text + "\" is not a real date");
    return date;
}

// A code "main.sub" becomes main × 10000 + sub, so "1234.5" gives 12340005. Without a dot the sub
// number is 0.
int64_t ParseCode(int line, const std::string& text)
{
    auto dot = text.find('.');
    int64_t main = ParseInteger(line, text.substr(0, dot));
    int64_t sub = dot == std::string::npos ? 0 : ParseInteger(line, text.substr(dot + 1));
    if (main < 1 || main > 99999 || sub < 0 || sub > 9999)
        Fail(line, "\"" + text + "\" is not an account code (main number 1-99999, optional .sub 0-9999)");
    return main * 10000 + sub;
}

// The limit counts Shift_JIS bytes, so a double-byte character uses two of them.
std::string ToSjis(int line, const std::string& text, size_t maxBytes)
{
    auto converted = layer::Utf8ToCp932(text);
    if (!converted) Fail(line, "\"" + text + "\" has a character that Shift_JIS cannot hold");
    if (converted->size() > maxBytes)
        Fail(line, "\"" + text + "\" is longer than " + std::to_string(maxBytes) + " bytes in Shift_JIS");
    return *converted;
}

// An optional 0x prefix is allowed, then exactly 2 × size digits. Each pair goes through
// ParseInteger with "0x" added in front, so a non-hex digit fails there.
std::string ParseHexBytes(int line, const std::string& text, size_t size)
{
    std::string hex = text.rfind("0x", 0) == 0 ? text.substr(2) : text;
    if (hex.size() != size * 2)
        Fail(line, "\"" + text + "\" must be " + std::to_string(size * 2) + " hex digits");
    std::string bytes;
    for (size_t i = 0; i < size; ++i)
        bytes += static_cast<char>(ParseInteger(line, "0x" + hex.substr(2 * i, 2)));
    return bytes;
}

// Writes `bytes` bytes, least significant first. Negative values keep their two's complement, so
// -1 in 2 bytes is FF FF. Any bytes past the eighth are zero. The caller has already checked that
// the range lies inside the record.
void PutLittleEndian(std::string& record, size_t offset, int64_t value, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i) record[offset + i] = static_cast<char>(i < 8 ? value >> (8 * i) : 0);
}

// Fills a field of a fixed-size record from a key TYPE@OFFSET or TYPE@OFFSET/WIDTH. It returns
// false when the key has no '@', so the caller can treat the token as something else. For example
// u16@4=258 writes 02 01 at offsets 4 and 5.
bool ApplyField(int line, const Token& token, std::string& record)
{
    auto at = token.key.find('@');
    if (at == std::string::npos) return false;
    std::string type = token.key.substr(0, at);
    std::string where = token.key.substr(at + 1);
    int64_t width = 0;
    if (auto slash = where.find('/'); slash != std::string::npos) {
        width = ParseInteger(line, where.substr(slash + 1));
        where = where.substr(0, slash);
    }
    int64_t offset = ParseInteger(line, where);
    auto put = [&](int64_t value, size_t bytes) {
        // bytes is compared with the size first, so record.size() - bytes cannot wrap below zero.
        if (offset < 0 || bytes > record.size() || static_cast<size_t>(offset) > record.size() - bytes)
            Fail(line, "field " + token.key + " lies outside the " + std::to_string(record.size()) +
                           "-byte record");
        PutLittleEndian(record, static_cast<size_t>(offset), value, bytes);
    };
    if (type == "u8" || type == "i8")
        put(ParseInteger(line, token.value), 1);
    else if (type == "u16" || type == "i16")
        put(ParseInteger(line, token.value), 2);
    else if (type == "u32" || type == "i32")
        put(ParseInteger(line, token.value), 4);
    else if (type == "i64")
        put(ParseInteger(line, token.value), 8);
    else if (type == "cur")
        put(ParseAmount(line, token.value), 8);
    else if (type == "date")
        put(ParseDate(line, token.value), 4);
    else if (type == "txt") {
        // The width counts a closing zero. The text may use at most width - 1 bytes, and the whole
        // width is zeroed first. txt@10/8="abc" gives 61 62 63 followed by five zero bytes.
        if (width < 1) Fail(line, "a text field needs its width: txt@OFFSET/WIDTH");
        std::string text = ToSjis(line, token.value, static_cast<size_t>(width) - 1);
        put(0, static_cast<size_t>(width));
        std::memcpy(record.data() + offset, text.data(), text.size());
    } else if (type == "hex") {
        // The byte count is taken from the value, and ParseHexBytes then needs exactly twice that
        // many digits. An odd count such as "abc" (1 byte, 2 digits expected, 3 given) fails.
        // put() checks the bounds before the copy.
        std::string digits = token.value.rfind("0x", 0) == 0 ? token.value.substr(2) : token.value;
        std::string bytes = ParseHexBytes(line, digits, digits.size() / 2);
        put(0, bytes.size());
        std::memcpy(record.data() + offset, bytes.data(), bytes.size());
    } else {
        Fail(line, "unknown field type \"" + type + "\" (u8 i8 u16 i16 u32 i32 i64 cur date txt hex)");
    }
    return true;
}

}  // namespace demodata::detail
