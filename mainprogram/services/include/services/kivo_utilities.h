// Small utilities of the main program: a holder of one registry key opened
// for reading, and the case mapping of a text into a buffer.
#pragma once

#include <win32/nls.h>
#include <win32/registry.h>
#include <win32/types.h>

// One key at a time, closed by Close or at destruction. Results are Win32
// error codes: 0 success, 87 (ERROR_INVALID_PARAMETER) for a call out of
// turn or without a name, else what the registry answered.
class ClUtyRegKey {
public:
    ClUtyRegKey() = default;
    ~ClUtyRegKey();
    ClUtyRegKey(const ClUtyRegKey&) = delete;
    ClUtyRegKey& operator=(const ClUtyRegKey&) = delete;

    // 87 when a key is open already or the path is null or empty.
    LONG Open(HKEY root, const char* path);
    // The string value into the zeroed buffer; the buffer stays empty on
    // any error (87 without an open key, a name or a buffer).
    LONG ReadString(const char* name, char* buffer, DWORD size);
    void Close();

private:
    HKEY key_{};
    bool open_ = false;
};

// LCMapStringA of the text (user's default locale) into the zeroed buffer
// of `size` bytes: 0, or -1 when the mapped text does not fit or cannot be
// mapped.
int LCMapText(const char* text, char* buffer, int size, DWORD flags);
