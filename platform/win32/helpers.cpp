// Case folding, buffer copies and error mapping shared by the win32 files.
#include "win32_private.h"

#include <cerrno>
#include <cstring>

#include <win32/sjis.h>

namespace fs = std::filesystem;

namespace layer::detail {

namespace {

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// The text is walked by character length, so only single-byte characters are folded. A second byte
// of a two-byte character that falls in 'a'..'z' keeps its case.
std::string SjisUpper(std::string_view text)
{
    std::string out(text);
    for (size_t at = 0; at < out.size();) {
        size_t length = SjisCharLength(out, at);
        if (length == 1) out[at] = UpperAscii(out[at]);
        at += length;
    }
    return out;
}

bool SjisEqualNoCase(std::string_view a, std::string_view b)
{
    // SjisUpper keeps the length, so unequal sizes can never compare equal and are rejected before
    // any copying.
    return a.size() == b.size() && SjisUpper(a) == SjisUpper(b);
}

bool AsciiEqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

// Only single-byte characters match, so a second byte equal to `ch` is never taken. The answer is
// npos when there is no match.
size_t SjisFindLast(std::string_view text, char ch)
{
    size_t found = std::string_view::npos;
    for (size_t at = 0; at < text.size();) {
        size_t length = SjisCharLength(text, at);
        if (length == 1 && text[at] == ch) found = at;
        at += length;
    }
    return found;
}

DWORD CopyOutOrNeed(std::string_view text, LPSTR buffer, DWORD size)
{
    // For "abc" with size 3, nothing is written and 4 (room with the NUL) is answered. With size
    // 4, the text and a NUL are copied and 3 is answered.
    if (buffer == nullptr || text.size() + 1 > size) return static_cast<DWORD>(text.size() + 1);
    if (!text.empty()) std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return static_cast<DWORD>(text.size());
}

size_t CopyOutCut(std::string_view text, LPSTR buffer, size_t size)
{
    if (buffer == nullptr || size == 0) return 0;
    // The copy is cut to at most size-1 bytes at a character boundary, and a NUL always follows
    // it.
    size_t length = SjisCutLength(text, size - 1);
    if (length > 0) std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return length;
}

void SetErrorFromErrno(int error, const fs::path& path)
{
    if (error == ENOENT) {
        std::error_code ignored;
        // A failed directory check counts as no folder, which gives ERROR_PATH_NOT_FOUND.
        bool folderThere = fs::is_directory(path.parent_path(), ignored);
        SetLastError(folderThere ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
        return;
    }
    SetLastError(Win32ErrorFromErrno(error));
}

}  // namespace layer::detail
