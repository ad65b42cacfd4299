// _CDecimal read from any text, then rounded and formatted: the input is the
// text, NUL, then three bytes choosing the decimals and mode of Format and
// the digit of Round. Any text gives a value whose Format(4) reads back as
// the same value; a text that is a plain number (an optional minus, at most
// 18 digits, decimals) gives its exact value rounded half up at the fourth
// decimal, and Round and Format on it give what exact 128-bit arithmetic
// gives (decimal/tests/exact.h), throwing -1 past the range.
#include <fuzzsupport/fuzz_support.h>

#include <optional>
#include <string>

#include "tests/exact.h"

using fuzzsupport::Check;
using namespace decimal_test;

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The units of a plain number, exact and rounded half up at the fourth
// decimal; nullopt for any other text.
std::optional<Int128> PlainNumberUnits(const std::string& text, bool& negative)
{
    size_t at = 0;
    negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    size_t digits = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    if (at == digits || at - digits > 18) return std::nullopt;
    UInt128 whole = 0;
    for (size_t i = digits; i < at; ++i) whole = whole * 10 + static_cast<unsigned>(text[i] - '0');
    UInt128 fifths = 0;  // the first five decimals, in 1/100000
    if (at < text.size() && text[at] == '.') {
        ++at;
        for (int place = 0; place < 5; ++place) {
            fifths *= 10;
            if (at < text.size() && IsDigit(text[at])) fifths += static_cast<unsigned>(text[at++] - '0');
        }
        while (at < text.size() && IsDigit(text[at])) ++at;
    }
    if (at != text.size()) return std::nullopt;
    UInt128 units = whole * kUnits + (fifths + 5) / 10;
    return negative ? -static_cast<Int128>(units) : static_cast<Int128>(units);
}

UInt128 RoundingQuantum(int digit)
{
    static constexpr int kFractionQuantum[] = {10000, 10000, 1000, 100, 10};
    return digit >= 0 ? kFractionQuantum[digit] : PowerOfTen(-digit) * kUnits;
}

void CheckRound(const _CDecimal& value, UInt128 magnitude, int mode, int digit)
{
    _CDecimal rounded(value);
    bool valid = mode >= 0 && mode <= 2 && digit >= -12 && digit <= 4;
    UInt128 expected = valid ? RoundMagnitude(magnitude, RoundingQuantum(digit), mode) : magnitude;
    bool overflows = valid && expected / kUnits >= PowerOfTen(18);
    try {
        int result = rounded.Round(static_cast<int16_t>(mode), static_cast<int16_t>(digit));
        Check(!overflows, "a rounding past the range throws");
        Check(result == (valid ? 1 : 0), "Round answers 1, or 0 for a bad mode or digit");
        Check(Magnitude(ExactUnits(rounded)) == expected && rounded.sign == value.sign,
              "Round gives the exact rounding of the magnitude and keeps the sign");
    } catch (int error) {
        Check(error == -1 && overflows, "Round throws -1 only past the range");
    }
}

void CheckFormat(const _CDecimal& value, UInt128 magnitude, int decimals, int mode)
{
    _CDecimal formatted(value);
    // Format rounds at the first decimal it does not write (none to round
    // at four decimals, a mode or a count out of Round's range neither).
    bool rounds = decimals >= -13 && decimals <= 3 && mode >= 0 && mode <= 2;
    UInt128 shown = rounds ? RoundMagnitude(magnitude, RoundingQuantum(decimals + 1), mode) : magnitude;
    bool overflows = rounds && shown / kUnits >= PowerOfTen(18);
    try {
        const char* text = formatted.Format(decimals, mode);
        Check(!overflows, "a format past the range throws");
        if (decimals > 4) {
            Check(text == nullptr, "more than four decimals give no text");
            return;
        }
        std::string expected = (value.sign < 0 && shown != 0 ? "-" : "") + ToString(shown / kUnits);
        if (decimals >= 1) {
            std::string fraction = std::to_string(static_cast<unsigned>(shown % kUnits));
            expected += "." + (std::string(4 - fraction.size(), '0') + fraction).substr(0, decimals);
        }
        Check(text != nullptr && expected == text, "Format writes the exact rounded value");
    } catch (int error) {
        Check(error == -1 && overflows, "Format throws -1 only past the range");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto pieces = fuzzsupport::Pieces(fuzzsupport::Bytes(data, size), 2);
    const std::string& text = pieces[0];
    std::string choice = pieces[1] + std::string(3, '\0');
    int decimals = static_cast<unsigned char>(choice[0]) % 22 - 15;  // -15..6
    int mode = static_cast<unsigned char>(choice[1]) % 5 - 1;        // -1..3
    int digit = static_cast<unsigned char>(choice[2]) % 20 - 14;     // -14..5

    _CDecimal value(text.c_str());
    Check(value.fraction < kUnits && (value.sign == 1 || value.sign == -1), "the fields are in range");

    _CDecimal copy(value);
    const char* four = copy.Format(4, 0);
    Check(four != nullptr, "four decimals are always written");
    Check(ExactUnits(_CDecimal(four)) == ExactUnits(value), "Format(4) reads back as the same value");

    bool negative = false;
    auto units = PlainNumberUnits(text, negative);
    if (!units) return 0;
    Check(ExactUnits(value) == *units, "a plain number reads as its exact value");
    Check(value.sign == (negative ? -1 : 1), "the sign is the minus written");
    UInt128 magnitude = Magnitude(*units);
    CheckRound(value, magnitude, mode, digit);
    CheckFormat(value, magnitude, decimals, mode);
    return 0;
}
