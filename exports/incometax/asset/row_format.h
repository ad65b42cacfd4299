// What the row's writers share (row_texts.cpp, schedule_rows.cpp): bounded
// number texts and the fields taken from the asset's own texts.
#pragma once

#include <cstddef>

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

// The asset's name, at most 32 bytes, never ending inside a character.
void SetAssetName(const StKOTEISHISANINFO& asset, StSISANROW& row);
// The entered remark on the two lines; false when none was entered.
bool SetEnteredRemark(const StKOTEISHISANINFO& asset, StSISANROW& row);

}  // namespace incometax::asset
