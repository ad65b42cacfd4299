// Files and folders by Windows path. Every path goes through the layer's
// path mapping (<win32/path_map.h>); failures set the last error as Windows
// does. Sharing modes are accepted and have no effect.
#pragma once

#include <string_view>

#include <win32/handles.h>
#include <win32/security.h>
#include <win32/types.h>

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;

inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD FILE_SHARE_DELETE = 0x4;

inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
inline constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000;

inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;

// Asynchronous input and output is not offered: a non-null OVERLAPPED fails
// with ERROR_INVALID_PARAMETER.
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

// Dispositions as on Windows: CREATE_ALWAYS and OPEN_ALWAYS on an existing
// file succeed with ERROR_ALREADY_EXISTS as the last error; a folder cannot
// be opened (ERROR_ACCESS_DENIED).
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                   DWORD flags, HANDLE templateFile);
// Reads at most `bytes`; *read is 0 at the end of the file.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytes, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytes, LPDWORD written, LPOVERLAPPED overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);

// Removes a file, not a folder (ERROR_ACCESS_DENIED).
BOOL DeleteFileA(LPCSTR path);
// Copies through a temporary file beside the target, so a failed copy never
// leaves a partial target; with failIfExists an existing target gives
// ERROR_FILE_EXISTS.
BOOL CopyFileA(LPCSTR source, LPCSTR target, BOOL failIfExists);
// Renames; an existing target gives ERROR_ALREADY_EXISTS.
BOOL MoveFileA(LPCSTR source, LPCSTR target);
// With MOVEFILE_REPLACE_EXISTING an existing file is replaced in one step.
BOOL MoveFileExA(LPCSTR source, LPCSTR target, DWORD flags);
// One level; ERROR_ALREADY_EXISTS or ERROR_PATH_NOT_FOUND otherwise.
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security);
// An empty folder only (ERROR_DIR_NOT_EMPTY).
BOOL RemoveDirectoryA(LPCSTR path);
// FILE_ATTRIBUTE_DIRECTORY for a folder; FILE_ATTRIBUTE_READONLY for a file
// its owner cannot write; FILE_ATTRIBUTE_NORMAL for another file;
// INVALID_FILE_ATTRIBUTES when absent.
DWORD GetFileAttributesA(LPCSTR path);

// mode 0 exists, 2 writable, 4 readable, 6 both: 0, else -1 and errno.
// Writable follows the read-only attribute: a folder is always writable,
// a file when its owner may write it.
int _access(const char* path, int mode);

namespace layer {

// Test hook: the n-th write (1 = the next) to a file with this name (its last
// path component, ASCII case-insensitive) fails as a full disk, writing
// nothing. Writes through a temporary file count for the file they replace.
void FailNthWriteOf(std::string_view fileName, int n);
void ClearWriteFaults();

}  // namespace layer
