// Whole files through the platform's file layer.
#include "file_bytes.h"

#include <linkframework/staging.h>
#include <mfc/file.h>
#include <win32/file.h>

namespace statements::overview {

bool ReadWholeFile(const char* path, std::string& bytes)
{
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return false;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return false;
    try {
        bytes.resize(static_cast<size_t>(file.GetLength()));
        const UINT read = bytes.empty() ? 0 : file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        bytes.resize(read);
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
    return true;
}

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
    if (!ReadWholeFile(path, held) || held != bytes) return false;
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
    const std::string temporary = TemporaryPathBeside(path);
    if (temporary.empty()) return false;
    CFile file;
    bool written = false;
    if (file.Open(temporary.c_str(), CFile::modeWrite | CFile::typeBinary)) {
        try {
            file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
            file.Close();
            written = true;
        } catch (const CFileException&) {
            file.Abort();
        }
    }
    if (!written) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return ReplaceWithTemporary(temporary.c_str(), path) != 0;
}

}  // namespace statements::overview
