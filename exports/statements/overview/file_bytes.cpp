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

bool ReplaceWholeFile(const char* path, const std::string& bytes)
{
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
