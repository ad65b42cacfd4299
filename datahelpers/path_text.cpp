// Path texts: double-byte characters, backslashes, folder parts and the output
// path character check.
#include <datahelpers/path_helpers.h>

#include <cstring>
#include <string>
#include <string_view>

#include <win32/sjis.h>

namespace {

bool EndsInBackslash(const char* text)
{
    size_t length = std::strlen(text);
    // A final 0x5C that is the trail byte of a double-byte character is no separator.
    return length > 0 && text[length - 1] == '\\' && !IsMbcsByteAt(text, static_cast<int>(length - 1));
}

}  // namespace

int IsMbcsByteAt(const char* text, int index)
{
    if (text == nullptr || index < 0) return 0;
    std::string_view view(text);
    auto at = static_cast<size_t>(index);
    if (at >= view.size()) return 0;
    // A position that starts no character is a trail byte, and one starting a two-byte character a
    // lead byte; both answer 1.
    return !layer::SjisIsCharStart(view, at) || layer::SjisCharLength(view, at) == 2 ? 1 : 0;
}

int AppendBackslash(char* text, size_t size)
{
    if (text == nullptr || *text == '\0') return 0;
    if (EndsInBackslash(text)) return 1;
    size_t length = std::strlen(text);
    // Room is needed for the backslash and the terminator: with size 10 a text of 8 bytes takes
    // it, one of 9 does not.
    if (size < 2 || length >= size - 1) return 0;
    text[length] = '\\';
    text[length + 1] = '\0';
    return 1;
}

int NormalizeFolderPath(char* path)
{
    if (path == nullptr || *path == '\0') return 0;
    char drive[_MAX_DRIVE] = {};
    char dir[_MAX_DIR] = {};
    // C:\a\file.txt splits into drive C: and directory \a\, joined to C:\a\; a bare file name
    // joins to nothing and fails.
    _splitpath(path, drive, dir, nullptr, nullptr);
    size_t size = std::strlen(path) + 1;
    std::string joined = std::string(drive) + dir;
    if (joined.empty()) return 0;
    // Drive and directory come from the path itself, so they fit its buffer;
    // the backslash is added only where that buffer has room.
    joined.resize(size + 1, '\0');
    AppendBackslash(joined.data(), size);
    std::strcpy(path, joined.c_str());
    return 1;
}

int CopyFolderPath(const char* source, char* destination, size_t size)
{
    // The source must fit with its terminator, so a length equal to size is refused.
    if (source == nullptr || destination == nullptr || std::strlen(source) >= size) return 0;
    std::strcpy(destination, source);
    return NormalizeFolderPath(destination);
}

CString GetFolderPart(const CString& path)
{
    int slash = path.ReverseFind('\\');
    return slash < 0 ? CString() : path.Left(slash + 1);
}

CString GetFileNamePart(const CString& path)
{
    int slash = path.ReverseFind('\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}

BOOL IsValidPathChars(const CString& path)
{
    CString rest;
    if (path.Left(2) == "\\\\") {
        // Searching from 3 skips the leading pair of a network path.
        if (path.Find("\\\\", 3) >= 0) return FALSE;
        rest = path.Mid(2);
    } else {
        if (path.Find("\\\\") >= 0) return FALSE;
        int colon = path.Find(':');
        // Only what follows the first colon is checked, so a second one, as in C:\a:b, is refused.
        rest = colon >= 0 ? path.Mid(colon + 1) : path;
    }
    for (char refused : {'/', ':', ',', ';', '*', '?', '"', '>', '<', '|'}) {
        if (rest.Find(refused) >= 0) return FALSE;
    }
    return TRUE;
}
