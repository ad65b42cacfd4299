// Named mutexes, with the same existence rule and names as the named file
// mappings (<win32/mapping.h>). The system uses them only to mark a running
// instance, so ownership is not modelled: the initial-owner flag is accepted
// and ignored, ReleaseMutex succeeds, and waiting on a mutex fails with
// ERROR_NOT_SUPPORTED rather than pretend to hold it.
#pragma once

#include <win32/handles.h>
#include <win32/security.h>
#include <win32/types.h>

inline constexpr DWORD SYNCHRONIZE = 0x00100000;
inline constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001;

// A handle to a new mutex, or to the existing one with ERROR_ALREADY_EXISTS as
// the last error; null on failure.
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCSTR name);
// A handle to an existing mutex, or null with ERROR_FILE_NOT_FOUND.
HANDLE OpenMutexA(DWORD access, BOOL inherit, LPCSTR name);
BOOL ReleaseMutex(HANDLE mutex);

namespace layer {

// True when `handle` is a mutex of this process (for the wait functions).
bool IsMutexHandle(HANDLE handle);

}  // namespace layer
