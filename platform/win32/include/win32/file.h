// Files and folders by Windows path. Every path goes through the layer's
// path mapping (<win32/path_map.h>); failures set the last error as Windows
// does. Sharing modes are accepted and have no effect.
#pragma once

#include <string_view>

#include <win32/find.h>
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
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

inline constexpr DWORD LOCKFILE_FAIL_IMMEDIATELY = 0x1;
inline constexpr DWORD LOCKFILE_EXCLUSIVE_LOCK = 0x2;

struct BY_HANDLE_FILE_INFORMATION {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD dwVolumeSerialNumber;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD nNumberOfLinks;
    DWORD nFileIndexHigh;
    DWORD nFileIndexLow;
};
using LPBY_HANDLE_FILE_INFORMATION = BY_HANDLE_FILE_INFORMATION*;

// Asynchronous input and output is not offered: a non-null OVERLAPPED fails
// ReadFile and WriteFile with ERROR_INVALID_PARAMETER. The lock calls take
// the start of their range from Offset and OffsetHigh.
struct OVERLAPPED {
    DWORD Internal;
    DWORD InternalHigh;
    DWORD Offset;
    DWORD OffsetHigh;
    HANDLE hEvent;
};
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
// What the file open in the handle is now: attributes as GetFileAttributesA
// gives them, times, size, links, and the volume serial number and file
// index that together tell one file from every other while it exists (a file
// renamed over another keeps its own, so they tell whether a name still
// holds the file a handle has open).
BOOL GetFileInformationByHandle(HANDLE file, LPBY_HANDLE_FILE_INFORMATION information);
// Returns once the file's bytes are on the disk.
BOOL FlushFileBuffers(HANDLE file);
// Locks a byte range (it may lie beyond the end) for this handle, between
// processes and between handles of one process. It waits until the range is
// free, or fails at once with ERROR_LOCK_VIOLATION under
// LOCKFILE_FAIL_IMMEDIATELY. Closing the handle, or the process ending,
// releases its locks. An exclusive lock needs a handle open for writing (else
// ERROR_ACCESS_DENIED), a shared one a handle open for reading. Locks only
// stop other locks: reads and writes go ahead.
BOOL LockFileEx(HANDLE file, DWORD flags, DWORD reserved, DWORD lengthLow, DWORD lengthHigh,
                LPOVERLAPPED overlapped);
BOOL UnlockFileEx(HANDLE file, DWORD reserved, DWORD lengthLow, DWORD lengthHigh, LPOVERLAPPED overlapped);

// Removes a file, not a folder (ERROR_ACCESS_DENIED).
BOOL DeleteFileA(LPCSTR path);
// Copies through a temporary file beside the target, so a failed copy never
// leaves a partial target; with failIfExists an existing target gives
// ERROR_FILE_EXISTS, and a read-only one always ERROR_ACCESS_DENIED.
BOOL CopyFileA(LPCSTR source, LPCSTR target, BOOL failIfExists);
// Renames; an existing target gives ERROR_ALREADY_EXISTS.
BOOL MoveFileA(LPCSTR source, LPCSTR target);
// With MOVEFILE_REPLACE_EXISTING an existing file is replaced in one step,
// unless it is read-only (ERROR_ACCESS_DENIED, both files left as they
// were). With MOVEFILE_WRITE_THROUGH the folders are flushed after the
// rename, so that the new name is on the disk when the call returns. A flush
// that fails does not undo the move: the call answers TRUE, the file under
// its new name, with the flush's ERROR_WRITE_FAULT or ERROR_DISK_FULL as the
// last error (else ERROR_SUCCESS).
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

// Test hooks: the n-th write (1 = the next) to a file with this name (its last
// path component, ASCII case-insensitive, "*" for any run of characters)
// fails as a full disk, writing nothing; writes through a temporary file
// count for the file they replace. The next flush of such a file, or of a
// folder of this name after a rename into it, fails as a device error would
// (ERROR_WRITE_FAULT).
void FailNthWriteOf(std::string_view fileName, int n);
void FailNextFlushOf(std::string_view fileName);
void ClearWriteFaults();

// Keeps a folder (0700) or a file (0600) to its owner, for copies of the
// user's data made where others might look. A symbolic link is refused
// (FALSE, ERROR_ACCESS_DENIED), never followed; a missing path gives FALSE
// with ERROR_FILE_NOT_FOUND.
BOOL KeepToOwner(LPCSTR path);

// Flushes the folder that holds the file at `path`, so that what was renamed
// into it stands on the disk; a caller that renames several files into one
// folder flushes it once, after the last. FALSE, with ERROR_WRITE_FAULT or
// ERROR_DISK_FULL, when the disk refused (a file system that cannot flush a
// folder at all counts as flushed).
BOOL FlushFolderOf(LPCSTR path);

}  // namespace layer
