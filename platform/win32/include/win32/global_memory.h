// GlobalAlloc and its lock protocol: a zero-filled heap block behind a
// 32-bit HGLOBAL handle value.
//
// Handles are never reused while the process lives. Every block is zero-
// filled whatever the flags say. Blocks larger than 0x7FFFFFFF bytes (beyond
// what a 32-bit program could hold) are refused like a failed allocation.
#pragma once

#include <cstddef>

#include <win32/types.h>

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_DDESHARE = 0x2000;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// NULL with ERROR_NOT_ENOUGH_MEMORY when the block cannot be had.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);

// The block's address, counting one more lock; NULL with ERROR_INVALID_HANDLE
// for an unknown handle.
LPVOID GlobalLock(HGLOBAL block);

// Counts one lock less: TRUE while locks remain; FALSE with ERROR_SUCCESS
// when the last is gone, with ERROR_NOT_LOCKED when none was held, with
// ERROR_INVALID_HANDLE for an unknown handle.
BOOL GlobalUnlock(HGLOBAL block);

// Frees the block (locked or not): NULL on success (and for NULL), else the
// handle with ERROR_INVALID_HANDLE.
HGLOBAL GlobalFree(HGLOBAL block);

// The block's size in bytes; 0 with ERROR_INVALID_HANDLE for an unknown one.
size_t GlobalSize(HGLOBAL block);

namespace layer {

// Test hook: the next GlobalAlloc of this process fails.
void FailNextGlobalAlloc();

}  // namespace layer
