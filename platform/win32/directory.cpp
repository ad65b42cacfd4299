// The Win32 and CRT faces of the emulated current directory.
#include <win32/directory.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <win32/path_map.h>

#include "win32_private.h"

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer)
{
    // Buffer handling and the returned count are left to CopyOutOrNeed.
    return layer::detail::CopyOutOrNeed(layer::CurrentDirectory(), buffer, size);
}

BOOL SetCurrentDirectoryA(LPCSTR path)
{
    // A null path fails before reaching the layer.
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // On failure the last-error value is whatever layer::SetCurrentDirectory left.
    return layer::SetCurrentDirectory(path) ? TRUE : FALSE;
}

char* _getcwd(char* buffer, int size)
{
    std::string current = layer::CurrentDirectory();
    if (buffer == nullptr) {
        // With no buffer, memory is allocated from malloc for at least the path plus its
        // terminator, or size if that is larger: a 4-character directory with size 2 gets 5 bytes,
        // with size 64 it gets 64.
        size_t bytes = std::max(current.size() + 1, static_cast<size_t>(size > 0 ? size : 0));
        buffer = static_cast<char*>(std::malloc(bytes));
        if (buffer == nullptr) {
            errno = ENOMEM;
            return nullptr;
        }
        std::memcpy(buffer, current.c_str(), current.size() + 1);
        return buffer;
    }
    // The caller's buffer must hold the terminator too; a 4-character directory needs size 5 or
    // more. On failure the buffer is untouched.
    if (size <= 0 || current.size() + 1 > static_cast<size_t>(size)) {
        errno = ERANGE;
        return nullptr;
    }
    std::memcpy(buffer, current.c_str(), current.size() + 1);
    return buffer;
}

int _chdir(const char* path)
{
    // Every failure, including a null path, is reported as ENOENT.
    if (path == nullptr || !layer::SetCurrentDirectory(path)) {
        errno = ENOENT;
        return -1;
    }
    return 0;
}
