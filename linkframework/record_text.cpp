// Texts of the core's records: names, yen and the dialogs' data-set texts.
#include <linkframework/record_text.h>

#include <charconv>
#include <cstring>
#include <string>

#include <win32/mbcs.h>

// Copies at most maxBytes bytes, ending on a whole character as measured by WholeCharsLength. The
// rest of the field is zeroed through field[maxBytes], so the field must hold maxBytes + 1 bytes.
void CopyName(char* field, std::string_view name, size_t maxBytes)
{
    size_t length = layer::WholeCharsLength(name, maxBytes);
    std::memcpy(field, name.data(), length);
    std::memset(field + length, 0, maxBytes + 1 - length);
}

std::string YenText(int64_t yen)
{
    // 24 characters hold any int64_t in decimal, sign included.
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, yen).ptr;
    return std::string(digits, end);
}

std::string WholeYenOrEmpty(int64_t units)
{
    int64_t yen = WholeYen(units);
    // A value with no whole yen gives an empty text rather than "0".
    return yen == 0 ? std::string() : YenText(yen);
}

CString CompanyText(const StDATAINFO& dataSet)
{
    CString text;
    text.Format(" %s", std::string(FieldText(dataSet.name)).c_str());
    return text;
}

// Each day is read as one decimal number: the digits above the last four give the year, then two
// digits of month and two of day.
CString PeriodText(const StDATAINFO& dataSet)
{
    int32_t from = dataSet.fiscalFirstDay, to = dataSet.fiscalLastDay;
    CString text;
    text.Format(" %04d/%02d/%02d～%04d/%02d/%02d", from / 10000, from / 100 % 100, from % 100, to / 10000,
                to / 100 % 100, to % 100);
    return text;
}
