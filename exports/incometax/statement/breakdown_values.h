// How the breakdown lists write their values: amounts in whole yen, the
// amounts of a person row, counts, texts, areas and the quantities the farm
// lists keep as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <linkframework/record_text.h>
#include <win32/sjis.h>

namespace incometax::statement {

// Whole yen, truncated toward zero; empty when that is 0.
inline std::string AmountText(int64_t units)
{
    return WholeYenOrEmpty(units);
}
// A person row's amount: whole yen, "0" included, when the row has content;
// empty when it has none.
inline std::string PersonAmountText(int64_t units, bool rowHasContent)
{
    return rowHasContent ? YenText(WholeYen(units)) : std::string();
}
// A 32-bit number; empty when it is 0.
inline std::string CountText(int32_t number)
{
    return number == 0 ? std::string() : std::to_string(number);
}
// An area with `decimals` decimals, rounded half up; empty when it is 0.
std::string AreaText(int64_t units, int decimals);
// A text field up to its NUL (never past the field), cut to at most
// `maxBytes` bytes on a character boundary.
template <size_t N>
std::string FieldCut(const char (&field)[N], size_t maxBytes)
{
    std::string text(FieldText(field));
    return text.substr(0, layer::SjisCutLength(text, maxBytes));
}
// A text field up to its NUL, never past the field.
template <size_t N>
std::string Text(const char (&field)[N])
{
    return std::string(FieldText(field));
}

// A quantity kept as text: only half-width digits are taken.
struct StQuantity {
    std::string text;        // the number without leading zeros; empty for 0 or when not taken
    bool notDigits = false;  // a byte other than "0"-"9": not taken
    uint64_t number = 0;     // the number read (0 when not taken)
    bool taken() const { return !notDigits && number != 0; }
};
StQuantity ReadQuantity(std::string_view text);
// More digits than the filing program takes (above 9,999,999).
inline constexpr uint64_t kQuantityLimit = 9999999;

}  // namespace incometax::statement
