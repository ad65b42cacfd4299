// The emulated current directory, in Windows form (see <win32/path_map.h>).
#pragma once

#include <cstddef>

#include <win32/types.h>

// The length without the NUL, or the size needed with it when `size` is too
// small (nothing written).
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
// FALSE with the last error when the path is not an existing folder.
BOOL SetCurrentDirectoryA(LPCSTR path);

// The CRT forms: _getcwd gives `buffer`, or a malloc'ed copy when `buffer` is
// null; null with errno ERANGE when the buffer is too small. _chdir gives 0 or
// -1 with errno ENOENT.
char* _getcwd(char* buffer, int size);
int _chdir(const char* path);
