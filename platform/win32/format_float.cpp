// Floating conversions of the formatter: the exact decimal expansion of a
// double, rounded half away from zero at the requested digit.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "win32_private.h"

namespace {

// An unsigned integer in base 10^9 limbs, least significant first; only as
// much arithmetic as the expansion needs.
class BigDecimal {
public:
    explicit BigDecimal(uint64_t value)
    {
        do {
            limbs_.push_back(static_cast<uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }

    void Multiply(uint32_t factor)
    {
        uint64_t carry = 0;
        for (uint32_t& limb : limbs_) {
            uint64_t product = static_cast<uint64_t>(limb) * factor + carry;
            limb = static_cast<uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }

    // Multiplies by base^exponent in steps that keep every product in 64 bits.
    void MultiplyPower(uint32_t base, uint32_t stepFactor, int stepExponent, int exponent)
    {
        for (; exponent >= stepExponent; exponent -= stepExponent) Multiply(stepFactor);
        uint32_t rest = 1;
        for (; exponent > 0; --exponent) rest *= base;
        Multiply(rest);
    }

    std::string ToString() const
    {
        std::string text = std::to_string(limbs_.back());
        for (size_t i = limbs_.size() - 1; i-- > 0;) {
            std::string limb = std::to_string(limbs_[i]);
            text.append(9 - limb.size(), '0');
            text += limb;
        }
        return text;
    }

private:
    static constexpr uint64_t kBase = 1000000000;
    std::vector<uint32_t> limbs_;
};

// value = 0.digits x 10^pointPos; digits has no leading or trailing zeros
// (empty for zero).
struct Expansion {
    std::string digits;
    int pointPos = 0;

    char DigitAt(int index) const
    {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
    }
};

Expansion Expand(double magnitude)
{
    Expansion result;
    if (magnitude == 0) return result;
    uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    if (biased != 0) mantissa |= uint64_t{1} << 52;
    int exponent = (biased == 0 ? 1 : biased) - 1075;  // magnitude = mantissa x 2^exponent

    BigDecimal number(mantissa);
    if (exponent >= 0) {
        number.MultiplyPower(2, uint32_t{1} << 31, 31, exponent);
        result.digits = number.ToString();
        result.pointPos = static_cast<int>(result.digits.size());
    } else {
        // mantissa / 2^k = mantissa x 5^k / 10^k
        number.MultiplyPower(5, 1220703125, 13, -exponent);
        result.digits = number.ToString();
        result.pointPos = static_cast<int>(result.digits.size()) + exponent;
    }
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    return result;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits)
{
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The first `count` digits from `start` (zero-padded), rounded half away from
// zero by the digit that follows them.
std::string RoundedDigits(const Expansion& value, int start, int count)
{
    std::string kept;
    for (int i = 0; i < count; ++i) kept += value.DigitAt(start + i);
    if (value.DigitAt(start + count) >= '5') Increment(kept);
    return kept;
}

std::string Fixed(const Expansion& value, int precision, bool alternate)
{
    // Digits of round(value x 10^precision), from the units digit's left.
    int count = value.pointPos + precision;
    std::string scaled =
        count > 0 ? RoundedDigits(value, 0, count) : (value.DigitAt(count) >= '5' ? "1" : "0");
    scaled.erase(0, std::min(scaled.find_first_not_of('0'), scaled.size()));
    if (static_cast<int>(scaled.size()) <= precision) scaled.insert(0, precision + 1 - scaled.size(), '0');
    std::string text = scaled.substr(0, scaled.size() - precision);
    if (precision > 0 || alternate) text += '.';
    text += scaled.substr(scaled.size() - precision);
    return text;
}

// Digits and decimal exponent of the value rounded to `significant` digits.
std::string Significant(const Expansion& value, int significant, int& exponent)
{
    if (value.digits.empty()) {
        exponent = 0;
        return std::string(significant, '0');
    }
    std::string kept = RoundedDigits(value, 0, significant);
    exponent = value.pointPos - 1;
    if (static_cast<int>(kept.size()) > significant) {
        kept.pop_back();
        ++exponent;
    }
    return kept;
}

std::string Exponential(const Expansion& value, int precision, bool alternate, bool upper)
{
    int exponent;
    std::string kept = Significant(value, precision + 1, exponent);
    std::string text(1, kept[0]);
    if (precision > 0 || alternate) text += '.';
    text += kept.substr(1);
    text += upper ? 'E' : 'e';
    text += exponent < 0 ? '-' : '+';
    std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    if (magnitude.size() < 2) text += '0';
    return text + magnitude;
}

std::string General(const Expansion& value, int precision, bool alternate, bool upper)
{
    if (precision == 0) precision = 1;
    int exponent;
    Significant(value, precision, exponent);
    std::string text = precision > exponent && exponent >= -4
                           ? Fixed(value, precision - 1 - exponent, alternate)
                           : Exponential(value, precision - 1, alternate, upper);
    if (alternate) return text;
    size_t mark = text.find_first_of("eE");
    std::string tail = mark == std::string::npos ? "" : text.substr(mark);
    std::string body = text.substr(0, mark);
    if (body.find('.') != std::string::npos) {
        body.erase(body.find_last_not_of('0') + 1);
        if (body.back() == '.') body.pop_back();
    }
    return body + tail;
}

}  // namespace

namespace layer::detail {

std::string FormatFloating(double magnitude, char conversion, int precision, bool alternate)
{
    bool upper = conversion == 'E' || conversion == 'G' || conversion == 'F';
    if (std::isinf(magnitude)) return upper ? "INF" : "inf";
    if (std::isnan(magnitude)) return upper ? "NAN" : "nan";
    Expansion value = Expand(magnitude);
    switch (conversion) {
        case 'e':
        case 'E':
            return Exponential(value, precision, alternate, upper);
        case 'g':
        case 'G':
            return General(value, precision, alternate, upper);
        default:
            return Fixed(value, precision, alternate);
    }
}

}  // namespace layer::detail
