// Folder listings with Windows wildcards; links are listed, never followed.
#include <win32/find.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <win32/error.h>
#include <win32/file.h>
#include <win32/path_map.h>
#include <win32/sjis.h>

#include "win32_private.h"

namespace fs = std::filesystem;

namespace {

// A snapshot taken by FindFirstFileA: entries created or removed in the folder afterwards are not
// seen. `next` indexes the next entry to hand out.
class FindObject : public layer::KernelObject {
public:
    std::vector<WIN32_FIND_DATAA> matches;
    size_t next = 0;
};

// Windows wildcard match over Shift_JIS characters, ASCII case folded.
bool Matches(std::string_view pattern, std::string_view name)
{
    // An empty pattern matches only an empty name.
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
        // The star tries every split, from empty up to the whole rest of the name. It steps by
        // whole Shift_JIS characters, so a two-byte character is never cut. With "*.TXT" against
        // "a.txt", the split at 1 matches ".TXT" to ".txt" after case folding.
        for (size_t at = 0;; at += layer::SjisCharLength(name, at)) {
            if (Matches(pattern.substr(1), name.substr(at))) return true;
            if (at >= name.size()) return false;
        }
    }
    if (name.empty()) return false;
    size_t patternLength = layer::SjisCharLength(pattern, 0);
    size_t nameLength = layer::SjisCharLength(name, 0);
    // The '?' wildcard takes one whole character, whether it is one byte or two.
    bool same = (patternLength == 1 && pattern[0] == '?') ||
                layer::detail::SjisEqualNoCase(pattern.substr(0, patternLength), name.substr(0, nameLength));
    return same && Matches(pattern.substr(patternLength), name.substr(nameLength));
}

using layer::detail::ToFileTime;

WIN32_FIND_DATAA Describe(const std::string& name, const struct stat& st)
{
    WIN32_FIND_DATAA data{};
    // Links are described from lstat: they are never read-only and report the link's own size.
    if (S_ISDIR(st.st_mode))
        data.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    else
        data.dwFileAttributes =
            (st.st_mode & S_IWUSR) || S_ISLNK(st.st_mode) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
    data.ftCreationTime = ToFileTime(st.st_mtim);
    data.ftLastAccessTime = ToFileTime(st.st_atim);
    data.ftLastWriteTime = ToFileTime(st.st_mtim);
    // A folder's size is left at zero.
    if (!S_ISDIR(st.st_mode)) {
        data.nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
        data.nFileSizeLow = static_cast<DWORD>(st.st_size);
    }
    // Copies the terminator too. Callers pass names of at most 259 bytes, which fits the 260-byte
    // cFileName.
    std::memcpy(data.cFileName, name.c_str(), name.size() + 1);
    return data;
}

}  // namespace

namespace layer::detail {

FILETIME ToFileTime(const timespec& time)
{
    constexpr uint64_t kSecondsFrom1601To1970 = 11644473600ull;
    // The result counts 100-nanosecond ticks from 1601. A tv_sec of 0 gives 11644473600 × 10^7 =
    // 116444736000000000 ticks.
    uint64_t ticks = (static_cast<uint64_t>(time.tv_sec) + kSecondsFrom1601To1970) * 10000000ull +
                     static_cast<uint64_t>(time.tv_nsec) / 100;
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

}  // namespace layer::detail

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA found)
{
    if (pattern == nullptr || found == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string text(pattern);
    // The last backslash is found with Shift_JIS awareness, since 0x5C can be a trail byte.
    // "C:\dir\*.txt" splits into "C:\dir\" and "*.txt", and a pattern with no backslash lists ".".
    size_t slash = layer::detail::SjisFindLast(text, '\\');
    std::string folder = slash == std::string::npos ? "." : text.substr(0, slash + 1);
    std::string names = slash == std::string::npos ? text : text.substr(slash + 1);
    // "*.*" becomes "*" so that names without a dot match too.
    if (names == "*.*") names = "*";
    auto linuxFolder = layer::ToLinuxPath(folder);
    if (!linuxFolder) return INVALID_HANDLE_VALUE;
    DIR* listing = ::opendir(linuxFolder->c_str());
    if (listing == nullptr) {
        SetLastError(errno == ENOTDIR || errno == ENOENT ? ERROR_PATH_NOT_FOUND
                                                         : layer::Win32ErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    auto find = std::make_shared<FindObject>();
    while (const dirent* entry = ::readdir(listing)) {
        auto name = layer::Utf8ToCp932(entry->d_name);
        // Names that don't convert to CP932, or that exceed 259 bytes, are skipped.
        if (!name || name->size() > 259 || !Matches(names, *name)) continue;
        struct stat st {};
        // An entry that vanishes before lstat is skipped.
        if (::lstat((*linuxFolder / entry->d_name).c_str(), &st) != 0) continue;
        find->matches.push_back(Describe(*name, st));
    }
    ::closedir(listing);
    // Orders ".", then "..", then all other names by byte value.
    std::sort(find->matches.begin(), find->matches.end(), [](const auto& a, const auto& b) {
        auto rank = [](const char* n) {
            return std::strcmp(n, ".") == 0 ? 0 : std::strcmp(n, "..") == 0 ? 1 : 2;
        };
        if (rank(a.cFileName) != rank(b.cFileName)) return rank(a.cFileName) < rank(b.cFileName);
        return std::strcmp(a.cFileName, b.cFileName) < 0;
    });
    // No match means no handle and ERROR_FILE_NOT_FOUND.
    if (find->matches.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *found = find->matches[find->next++];
    SetLastError(ERROR_SUCCESS);
    return layer::AddHandle(find);
}

BOOL FindNextFileA(HANDLE handle, LPWIN32_FIND_DATAA found)
{
    auto find = layer::FindKernelObject<FindObject>(handle);
    if (!find || found == nullptr) {
        SetLastError(find ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Once every snapshot entry has been handed out, each further call fails with
    // ERROR_NO_MORE_FILES.
    if (find->next >= find->matches.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *found = find->matches[find->next++];
    return TRUE;
}

BOOL FindClose(HANDLE handle)
{
    // The handle's kind is checked first, so a file handle passed here is refused rather than
    // closed.
    if (!layer::FindKernelObject<FindObject>(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(handle);
}
