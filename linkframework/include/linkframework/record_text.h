// Texts of the core's records as the link components write them: the text of
// a fixed field, names cut to a field, whole yen of a 1/10000 amount, and the
// company and period texts the conditions dialogs show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <ledgerheart/set_records.h>
#include <mfc/cstring.h>

// The text of a NUL-terminated field of a record, never read past the field.
template <size_t N>
std::string_view FieldText(const char (&field)[N])
{
    size_t length = 0;
    while (length < N && field[length] != '\0') ++length;
    return std::string_view(field, length);
}

// Copies whole characters of a Shift_JIS name, at most `maxBytes`, into a
// zero-filled field of maxBytes + 1 bytes: a double-byte character that would
// be split at the limit is left out, and the field stays terminated.
void CopyName(char* field, std::string_view name, size_t maxBytes);

// Whole yen of a 1/10000 amount, truncated toward zero.
inline int64_t WholeYen(int64_t units)
{
    return units / 10000;
}
// The decimal text of a number of yen ("-" for negatives).
std::string YenText(int64_t yen);
// The whole yen of a 1/10000 amount as text; empty when that is 0.
std::string WholeYenOrEmpty(int64_t units);

// " " and the data set's company name.
CString CompanyText(const StDATAINFO& dataSet);
// " yyyy/mm/dd～yyyy/mm/dd" of the data set's fiscal period.
CString PeriodText(const StDATAINFO& dataSet);
