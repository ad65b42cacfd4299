// Listing a folder: FindFirstFileA / FindNextFileA / FindClose.
//
// The pattern's last name may hold "*" and "?" (ASCII case-insensitive, "*.*"
// matches every name, with or without a dot); the folder part is mapped as
// usual. "." and ".." are listed first, then the names in byte order. A
// symbolic link is reported as a file and never followed, so a walk that
// deletes what it lists never leaves the folder. Names with no Shift_JIS
// form, or longer than 259 bytes, are not listed (no Windows call could name
// them).
#pragma once

#include <win32/handles.h>
#include <win32/types.h>

// 100-nanosecond intervals since 1601-01-01 (UTC).
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[260];
    CHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAA = WIN32_FIND_DATAA*;

// INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when nothing matches, or
// ERROR_PATH_NOT_FOUND when the folder does not exist.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA found);
// FALSE with ERROR_NO_MORE_FILES after the last match.
BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA found);
BOOL FindClose(HANDLE find);
