// The overview's settings file replaced whole, unless it already holds the
// bytes.
#include "file_bytes.h"

#include <linkframework/staging.h>
#include <win32/file.h>

namespace statements::overview {

namespace {

// True when `path` is a writable file that already holds `bytes` and is
// flushed to the disk: a run that saves what it read (the same conditions
// and assignments as last time) then keeps the file instead of writing,
// flushing and renaming a copy and flushing the folder. A read-only file
// goes the usual way, which refuses it.
bool AlreadyHolds(const char* path, const std::string& bytes)
{
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        return false;
    std::string held;
    if (ReadWholeFile(path, held) != WholeFileRead::Read || held != bytes) return false;
    // Whoever wrote it last may not have flushed it: flushing a file that
    // is already on the disk costs next to nothing.
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, HANDLE());
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool flushed = FlushFileBuffers(file);
    CloseHandle(file);
    return flushed;
}

}  // namespace

bool ReplaceWholeFile(const char* path, const std::string& bytes)
{
    if (AlreadyHolds(path, bytes)) return true;
    return ReplaceWithBytes(path, bytes) != 0;
}

}  // namespace statements::overview
