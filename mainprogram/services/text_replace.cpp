// Replacing every occurrence of a text in a Shift_JIS buffer.
#include <services/text_replace.h>

#include <cstring>
#include <string>

#include <win32/mbcs.h>
#include <win32/sjis.h>

void ReplaceAll(const char* find, const char* replacement, char* buffer, size_t size)
{
    if (find == nullptr || *find == '\0' || replacement == nullptr || buffer == nullptr || size == 0) return;
    // Reads at most size - 1 bytes and stops at the first NUL, so a buffer without a terminator is
    // never read past its end.
    std::string source(buffer, strnlen(buffer, size - 1));
    std::string result;
    size_t findLength = std::strlen(find);
    const char* rest = source.c_str();
    for (const char* found = _mbsstr(rest, find); found != nullptr; found = _mbsstr(rest, find)) {
        result.append(rest, found);
        result += replacement;
        rest = found + findLength;
    }
    result += rest;
    // Cuts the result to the size - 1 bytes that SjisCutLength allows, so copying size() + 1 bytes
    // with the NUL still fits the buffer.
    result.resize(layer::SjisCutLength(result, size - 1));
    std::memcpy(buffer, result.c_str(), result.size() + 1);
}
