// What the row's writers share (row_texts.cpp, schedule_rows.cpp): bounded
// number texts and the fields taken from the asset's own texts.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <win32/format.h>

#include "schedule_records.h"

namespace incometax::asset {

// The formatted text into a field of its row; a text that would not fit
// (an era year of 100, a life of 1000, a share of -100 %) leaves the field
// empty, as an amount that does not fit leaves its own.
template <size_t N, class... Args>
void FormatField(char (&field)[N], const char* format, const Args&... args)
{
    if (sprintf_s(field, format, args...) < 0) field[0] = '\0';
}

// What FormatField gives for "%s" and for "%d" ("%02d" with width 2), by a
// copy rather than the format machinery, which costs more than the rest of
// a row: the same text, or an empty field when it would not fit.
template <size_t N>
void TextField(char (&field)[N], std::string_view text)
{
    if (text.size() >= N) {
        field[0] = '\0';
        return;
    }
    std::memcpy(field, text.data(), text.size());
    field[text.size()] = '\0';
}

template <size_t N>
void NumberField(char (&field)[N], int32_t value, size_t width = 0)
{
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    std::string_view text(digits, static_cast<size_t>(end - digits));
    // The zeros that pad to the width go after the sign, as printf puts them.
    size_t sign = value < 0 ? 1 : 0;
    size_t zeros = text.size() < width ? width - text.size() : 0;
    char padded[24];
    std::memcpy(padded, text.data(), sign);
    std::memset(padded + sign, '0', zeros);
    std::memcpy(padded + sign + zeros, text.data() + sign, text.size() - sign);
    TextField(field, std::string_view(padded, text.size() + zeros));
}

// The asset's name, at most 32 bytes, never ending inside a character.
void SetAssetName(const StKOTEISHISANINFO& asset, StSISANROW& row);
// The entered remark on the two lines; false when none was entered.
bool SetEnteredRemark(const StKOTEISHISANINFO& asset, StSISANROW& row);

}  // namespace incometax::asset
