// Path texts in Windows form: roots, appends, extensions, splitting, and the
// temporary, Windows and drive answers.
#include <win32/path.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <win32/error.h>
#include <win32/file.h>
#include <win32/path_map.h>
#include <win32/sjis.h>

#include "win32_private.h"

namespace {

bool IsLetter(char c)
{
    // Only ASCII letters count.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool HasDriveRoot(std::string_view path)
{
    // Only "X:\" is a drive root; "X:" and "X:foo" are not.
    return path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '\\';
}

bool IsUnc(std::string_view path)
{
    return path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
}

// Position of the first single-byte backslash at or after `from`, npos when none.
size_t NextBackslash(std::string_view text, size_t from)
{
    // It walks whole characters from the start, so a second SJIS byte equal to '\' is never taken,
    // even when from points inside a two-byte character.
    for (size_t at = 0; at < text.size(); at += layer::SjisCharLength(text, at))
        if (at >= from && text[at] == '\\') return at;
    return std::string_view::npos;
}

// Length of the "\\srv\share" root, or npos when the share has no name yet.
size_t UncRootLength(std::string_view path)
{
    // For "\\srv\share\dir", serverEnd is 5 and shareEnd 11, giving 11. "\\srv\share" gives 10 and
    // "\\srv" gives npos.
    size_t serverEnd = NextBackslash(path, 2);
    if (serverEnd == std::string_view::npos) return serverEnd;
    size_t shareEnd = NextBackslash(path, serverEnd + 1);
    return shareEnd == std::string_view::npos ? path.size() : shareEnd;
}

bool EndsWithBackslash(std::string_view text)
{
    // SjisFindLast skips second bytes of two-byte characters, so such a byte at the end is not a
    // separator.
    size_t last = layer::detail::SjisFindLast(text, '\\');
    return last != std::string_view::npos && last + 1 == text.size();
}

// Position where the last name of a path starts.
size_t LastNameStart(std::string_view path)
{
    size_t at = 0;
    // Backslash, slash and a drive colon at index 1 all end a prefix: "C:foo.txt" gives 2 and
    // "a\b/c" gives 4.
    for (size_t i = 0; i < path.size(); i += layer::SjisCharLength(path, i))
        if (path[i] == '\\' || path[i] == '/' || (i == 1 && path[1] == ':')) at = i + 1;
    return at;
}

void CopyPart(std::string_view part, char* out, size_t max)
{
    if (out == nullptr) return;
    // The cut keeps whole characters and leaves max - 1 bytes plus the terminator.
    size_t length = layer::SjisCutLength(part, max - 1);
    if (length > 0) std::memcpy(out, part.data(), length);
    out[length] = '\0';
}

bool Store(LPSTR path, const std::string& text)
{
    // MAX_PATH includes the terminator, so at most MAX_PATH - 1 characters fit; longer text leaves
    // path untouched and returns false.
    if (text.size() >= MAX_PATH) return false;
    std::memcpy(path, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

BOOL PathIsDirectoryA(LPCSTR path)
{
    if (path == nullptr) return FALSE;
    DWORD attributes = GetFileAttributesA(path);
    // A directory yields the attribute value itself rather than TRUE.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
               ? FILE_ATTRIBUTE_DIRECTORY
               : FALSE;
}

BOOL PathFileExistsA(LPCSTR path)
{
    return path != nullptr && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

BOOL PathIsUNCA(LPCSTR path)
{
    return path != nullptr && IsUnc(path);
}

const char* PathSkipRootA(const char* path)
{
    if (path == nullptr) return nullptr;
    std::string_view text(path);
    if (HasDriveRoot(text)) return path + 3;
    if (!IsUnc(text)) return nullptr;
    size_t root = UncRootLength(text);
    // "\\srv" and "\\srv\share" have nothing past the root and give null; "\\srv\share\dir" gives
    // "dir".
    if (root == std::string_view::npos || root == text.size()) return nullptr;
    return path + root + 1;
}

char* PathSkipRootA(char* path)
{
    return const_cast<char*>(PathSkipRootA(static_cast<const char*>(path)));
}

BOOL PathStripToRootA(LPSTR path)
{
    if (path == nullptr) return FALSE;
    std::string_view text(path);
    size_t keep;
    // For example, "C:\a\b" becomes "C:\", "\\srv\share\x" becomes "\\srv\share", "\a" becomes
    // "\", and a relative path returns FALSE unchanged. The min keeps "\\srv" whole when the root
    // length is npos.
    if (HasDriveRoot(text))
        keep = 3;
    else if (IsUnc(text))
        keep = std::min(UncRootLength(text), text.size());
    else if (!text.empty() && text[0] == '\\')
        keep = 1;
    else
        return FALSE;
    path[keep] = '\0';
    return TRUE;
}

BOOL PathAppendA(LPSTR path, LPCSTR more)
{
    if (path == nullptr || more == nullptr) return FALSE;
    std::string_view addition(more);
    if (!IsUnc(addition))
        while (!addition.empty() && addition[0] == '\\') addition.remove_prefix(1);
    std::string joined(path);
    // No separator is added when either side is empty.
    if (!joined.empty() && !addition.empty() && !EndsWithBackslash(joined)) joined += '\\';
    joined += addition;
    return Store(path, joined) ? TRUE : FALSE;
}

BOOL PathRenameExtensionA(LPSTR path, LPCSTR extension)
{
    if (path == nullptr || extension == nullptr) return FALSE;
    std::string text(path);
    size_t nameStart = LastNameStart(text);
    // The dot is sought only in the last name, so "a\v1.2\file" plus ".log" gives
    // "a\v1.2\file.log", and "a\b.txt" gives "a\b.log".
    size_t dot = layer::detail::SjisFindLast(std::string_view(text).substr(nameStart), '.');
    if (dot != std::string::npos) text.resize(nameStart + dot);
    text += extension;
    return Store(path, text) ? TRUE : FALSE;
}

BOOL PathUnquoteSpacesA(LPSTR path)
{
    if (path == nullptr) return FALSE;
    size_t length = std::strlen(path);
    // Only the outer pair of quotes is removed: "\"x\"" has length 3 and leaves "x". Inner quotes
    // stay.
    if (length < 2 || path[0] != '"' || path[length - 1] != '"') return FALSE;
    std::memmove(path, path + 1, length - 2);
    path[length - 2] = '\0';
    return TRUE;
}

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext)
{
    std::string_view text(path ? path : "");
    std::string_view drivePart;
    // The first byte must be a whole single-byte character to count as a drive letter.
    if (text.size() >= 2 && text[1] == ':' && layer::SjisCharLength(text, 0) == 1) {
        drivePart = text.substr(0, 2);
        text.remove_prefix(2);
    }
    size_t nameStart = LastNameStart(text);
    std::string_view name = text.substr(nameStart);
    size_t dot = layer::detail::SjisFindLast(name, '.');
    CopyPart(drivePart, drive, _MAX_DRIVE);
    CopyPart(text.substr(0, nameStart), dir, _MAX_DIR);
    // A missing dot keeps the whole name and leaves ext empty. For example, "C:\d\f.tar.gz" splits
    // into "C:", "\d\", "f.tar" and ".gz".
    CopyPart(name.substr(0, dot), fname, _MAX_FNAME);
    CopyPart(dot == std::string_view::npos ? std::string_view() : name.substr(dot), ext, _MAX_EXT);
}

DWORD GetTempPathA(DWORD size, LPSTR buffer)
{
    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR is used only when absolute, with "Z:\tmp" as the fallback when the folder has no
    // Windows form.
    std::filesystem::path folder = tmp && *tmp == '/' ? tmp : "/tmp";
    std::string windows = layer::ToWindowsPath(folder).value_or("Z:\\tmp");
    if (!EndsWithBackslash(windows)) windows += '\\';
    return layer::detail::CopyOutOrNeed(windows, buffer, size);
}

DWORD GetFullPathNameA(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* filePart)
{
    if (filePart) *filePart = nullptr;
    if (path == nullptr || *path == '\0') {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    auto full = layer::FullWindowsPath(path);
    if (!full) return 0;
    // A trailing backslash given in the input is kept in the result.
    if (EndsWithBackslash(path) && !EndsWithBackslash(*full)) *full += '\\';
    DWORD length = layer::detail::CopyOutOrNeed(*full, buffer, size);
    // filePart is set only when the copy fitted and the result does not end in a backslash.
    if (length < size && filePart && !EndsWithBackslash(*full))
        *filePart = buffer + layer::detail::SjisFindLast(*full, '\\') + 1;
    return length;
}

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size)
{
    const char* configured = std::getenv("LEDGORA_WINDIR");
    std::string folder = "C:\\Windows";
    if (configured && *configured) folder = layer::Utf8ToCp932(configured).value_or(folder);
    return layer::detail::CopyOutOrNeed(folder, buffer, size);
}

UINT GetDriveTypeA(LPCSTR root)
{
    // A null root uses the first three characters of the current directory, e.g. "C:\".
    std::string text = root ? std::string(root) : layer::CurrentDirectory().substr(0, 3);
    if (IsUnc(text)) {
        std::string share = text;
        if (EndsWithBackslash(share)) share.pop_back();
        // A UNC path is remote only when it is exactly a server-and-share root (after one trailing
        // backslash is dropped) and it maps to a Linux path.
        return UncRootLength(share) == share.size() && layer::ToLinuxPath(share) ? DRIVE_REMOTE
                                                                                 : DRIVE_NO_ROOT_DIR;
    }
    bool wellFormed =
        (text.size() == 2 || (text.size() == 3 && text[2] == '\\')) && IsLetter(text[0]) && text[1] == ':';
    if (!wellFormed) return DRIVE_UNKNOWN;
    // Clearing 0x20 turns a lowercase ASCII letter into uppercase: 'c' becomes 'C'.
    char letter = static_cast<char>(text[0] & ~0x20);
    if (!layer::DriveFolder(letter)) return DRIVE_NO_ROOT_DIR;
    if (const char* type = std::getenv((std::string("LEDGORA_DRIVE_") + letter + "_TYPE").c_str())) {
        int value = std::atoi(type);
        // Only the values 2, 4, 5 and 6 override the type; anything else falls through to
        // DRIVE_FIXED.
        if (value == 2 || value == 4 || value == 5 || value == 6) return static_cast<UINT>(value);
    }
    return DRIVE_FIXED;
}
