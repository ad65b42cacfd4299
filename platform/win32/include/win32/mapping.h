// Named file mappings, shared between the processes of one user.
//
// Existence follows the holders: a mapping lives while any process holds a
// handle to it or a view of it; when the last holder closes, or ends in any
// way (a crash included), it is gone. Names are per user; "Global\" and
// "Local\" prefixes are dropped; a name holding "/", "\" or ".." is refused
// with ERROR_INVALID_NAME. Only mappings backed by the paging file
// (INVALID_HANDLE_VALUE) are offered.
#pragma once

#include <win32/handles.h>
#include <win32/security.h>
#include <win32/types.h>

inline constexpr DWORD PAGE_READONLY = 0x02;
inline constexpr DWORD PAGE_READWRITE = 0x04;
inline constexpr DWORD FILE_MAP_WRITE = 0x0002;
inline constexpr DWORD FILE_MAP_READ = 0x0004;
inline constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

// A handle to a new mapping of the given size (zero bytes), or to the
// existing one with ERROR_ALREADY_EXISTS as the last error (it keeps its own
// size). Null on failure: ERROR_INVALID_PARAMETER for a size of 0 or a real
// file handle.
HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES security, DWORD protect, DWORD sizeHigh,
                          DWORD sizeLow, LPCSTR name);
// A handle to an existing mapping, or null with ERROR_FILE_NOT_FOUND.
HANDLE OpenFileMappingA(DWORD access, BOOL inherit, LPCSTR name);
// The shared bytes from `offset` (a multiple of the page size), `bytes` of
// them or, with 0, all to the end. FILE_MAP_READ alone maps them read-only.
LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, size_t bytes);
BOOL FlushViewOfFile(LPCVOID address, size_t bytes);
BOOL UnmapViewOfFile(LPCVOID address);
