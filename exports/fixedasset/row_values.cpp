// The conversions of the asset rows: whole-yen amounts within the filing
// program's digits, quantity and unit from the register's text, and the
// checks of asset codes.
#include <charconv>

#include <decimal/decimal.h>
#include <win32/crt.h>
#include <win32/sjis.h>

#include "csv_edit.h"
#include "log_messages.h"

namespace fixedasset {

namespace {

// 99,999,999,999 yen and -9,999,999,999 yen in 1/10000; a fraction past
// either counts as beyond.
constexpr __int128 kHighestAmount = 999'999'999'990'000;
constexpr __int128 kLowestAmount = -99'999'999'990'000;
constexpr char kAmountOverflow[] = "************";
constexpr double kQuantityLimit = 1'000'000;
constexpr size_t kCheckedBytes = 255;

// The decimal integer units / 10000 truncated toward zero ("-" only when
// that is not 0).
std::string WholeYenText(int64_t units)
{
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, units / 10000).ptr;
    return std::string(digits, end);
}

// The same for a sum past what 64 bits hold.
std::string WholeYenText(__int128 units)
{
    __int128 yen = units / 10000;
    unsigned __int128 magnitude = yen < 0 ? -static_cast<unsigned __int128>(yen) : yen;
    char digits[48];
    char* start = digits + sizeof digits;
    do {
        *--start = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (yen < 0) *--start = '-';
    return std::string(start, digits + sizeof digits);
}

bool BeyondBounds(__int128 units)
{
    return units > kHighestAmount || units < kLowestAmount;
}

bool IsAsciiLetter(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

}  // namespace

std::string ClCSVEdit::FormatAmount(int64_t units)
{
    std::string text = WholeYenText(units);
    if (BeyondBounds(units)) {
        Log(kAmountError, text.c_str());
        return kAmountOverflow;
    }
    return units == 0 ? std::string() : text;
}

std::string ClCSVEdit::TotalDepreciationText(const StKOTEINENINFO& year)
{
    __int128 total = __int128{year.calculated} + year.special + year.increased;
    try {
        _CDecimal sum =
            _CDecimal::Add(_CDecimal::Add(_CDecimal(CY(year.calculated)), _CDecimal(CY(year.special))),
                           _CDecimal(CY(year.increased)));
        total = sum.GetCurrency().int64;
    } catch (int) {
        // Past what a decimal holds: beyond the bounds whatever its digits.
    }
    if (BeyondBounds(total)) {
        Log(kAmountError, WholeYenText(total).c_str());
        return kAmountOverflow;
    }
    return WholeYenText(static_cast<int64_t>(total));
}

void ClCSVEdit::SetQuantityAndUnit(std::string_view quantity)
{
    // The unit: up to 4 bytes at the end that are not digits, never
    // beginning with the second byte of a character.
    size_t unitLength = 0;
    while (unitLength < 4 && unitLength < quantity.size()) {
        char byte = quantity[quantity.size() - 1 - unitLength];
        if (byte >= '0' && byte <= '9') break;
        ++unitLength;
    }
    size_t unitStart = quantity.size() - unitLength;
    if (unitLength > 0 && !layer::SjisIsCharStart(quantity, unitStart)) ++unitStart;
    info_.SetText(16, quantity.substr(unitStart));

    std::string_view number = quantity.substr(0, unitStart);
    if (number.empty()) {
        info_.SetCurrency(15, 0);
        return;
    }
    // The digits without "," and " ", made in place in their copy.
    std::string digits(number);
    double value = crt::atof(StripNumberSeparators(digits.c_str(), digits.data()));
    try {
        _CDecimal decimal(value);
        decimal.Round(0, 3);
        info_.SetCurrency(15, decimal.GetCurrency().int64);
    } catch (int) {
        // A quantity no decimal can hold leaves the column empty.
    }
    if (value >= kQuantityLimit) Log(kQuantityWarning, value);
}

int ClCSVEdit::CheckCharKind(int kind, std::string_view text)
{
    for (unsigned char byte : text.substr(0, kCheckedBytes)) {
        bool passes = kind == 2   ? IsAsciiLetter(byte)
                      : kind == 3 ? IsAsciiLetter(byte) || (byte >= '0' && byte <= '9')
                                  : true;
        if (!passes) return 0;
    }
    return 1;
}

int ClCSVEdit::CheckDuplicateCode(std::string_view code)
{
    return codes_.Check(code);
}

CString FormatNumberText(const CString& text, int)
{
    std::string buffer(static_cast<size_t>(text.GetLength()) + 1, '\0');
    return CString(StripNumberSeparators(text, buffer.data()));
}

char* StripNumberSeparators(const char* text, char* output)
{
    char* out = output;
    for (; *text != '\0'; ++text)
        if (*text != ',' && *text != ' ') *out++ = *text;
    *out = '\0';
    return output;
}

}  // namespace fixedasset
