// The registry-key holder and the case mapping of the main program.
#include <services/kivo_utilities.h>

#include <cstring>

#include <win32/error.h>
#include <win32/nls.h>

ClUtyRegKey::~ClUtyRegKey()
{
    // A key still open is closed at destruction.
    Close();
}

LONG ClUtyRegKey::Open(HKEY root, const char* path)
{
    // A second Open without Close is refused, so an open key is never overwritten.
    if (open_ || !path || !*path) return ERROR_INVALID_PARAMETER;
    LONG result = RegOpenKeyExA(root, path, 0, KEY_READ, &key_);
    // On failure open_ stays false, so Close leaves key_ alone.
    open_ = result == ERROR_SUCCESS;
    return result;
}

LONG ClUtyRegKey::ReadString(const char* name, char* buffer, DWORD size)
{
    if (buffer && size > 0) std::memset(buffer, 0, size);
    if (!open_ || !name || !buffer || size == 0) return ERROR_INVALID_PARAMETER;
    // length starts at the full buffer size; a value that needs more makes RegQueryValueExA answer
    // ERROR_MORE_DATA.
    DWORD type = REG_NONE, length = size;
    LONG result = RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &length);
    // Only a text that arrived whole and ended is kept.
    if (result == ERROR_SUCCESS && (type != REG_SZ || std::memchr(buffer, '\0', size) == nullptr))
        result = ERROR_NOT_SUPPORTED;
    // Every failure, a wrong type included, leaves the buffer zeroed again.
    if (result != ERROR_SUCCESS) std::memset(buffer, 0, size);
    return result;
}

void ClUtyRegKey::Close()
{
    if (open_) RegCloseKey(key_);
    open_ = false;
    // Reset, so that a later Open starts from a closed state.
    key_ = HKEY();
}

int LCMapText(const char* text, char* buffer, int size, DWORD flags)
{
    if (!buffer || size <= 0) return -1;
    std::memset(buffer, 0, static_cast<size_t>(size));
    if (!text) return -1;
    if (!*text) return 0;
    // Asking with an output size of 0 gives the needed length; with a text length of -1 that
    // length includes the NUL.
    int needed = LCMapStringA(LOCALE_USER_DEFAULT, flags, text, -1, nullptr, 0);
    // Needing 6 bytes in a 5-byte buffer, for example, gives -1 with the buffer still zeroed.
    if (needed <= 0 || needed > size) return -1;
    return LCMapStringA(LOCALE_USER_DEFAULT, flags, text, -1, buffer, size) > 0 ? 0 : -1;
}
