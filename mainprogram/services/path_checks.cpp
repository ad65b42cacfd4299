// Path, file and folder tests of the main program.
#include <services/path_checks.h>

#include <cstring>
#include <string>

#include <datahelpers/path_helpers.h>
#include <win32/file.h>
#include <win32/format.h>
#include <win32/path.h>

namespace {

// CanWriteFolder tries the probe names check0.tmp through check65534.tmp, so it makes at most
// 65535 attempts before it gives up with 0.
constexpr int kLastCheckNumber = 65534;

// A null pointer and a zero-length text count alike, so every public test below refuses both at
// its first line.
bool Empty(const char* text)
{
    return text == nullptr || *text == '\0';
}

bool EndsInBackslash(const char* path)
{
    size_t length = std::strlen(path);
    // A length of 0 returns false before any byte is indexed. A last '\\' counts only when
    // IsMbcsByteAt reports nothing for that position.
    return length > 0 && path[length - 1] == '\\' && !IsMbcsByteAt(path, static_cast<int>(length - 1));
}

}  // namespace

// isFolder is cleared before any check, so a caller sees 0 there on every path that returns 0. On
// success it gets PathIsDirectoryA's answer, which is nonzero for a folder but not necessarily 1.
int PathExists(const char* path, int* isFolder)
{
    if (isFolder) *isFolder = 0;
    if (Empty(path)) return 0;
    if (!PathFileExistsA(path)) return 0;
    if (isFolder) *isFolder = PathIsDirectoryA(path);
    return 1;
}

int AppendToPath(char* path, const char* part)
{
    // The result is PathAppendA's, unchanged. The caller's buffer must have room for MAX_PATH
    // characters, as that function requires.
    return PathAppendA(path, part);
}

int GetPathRoot(const char* path, char* output, size_t size)
{
    // The path and its NUL must fit in size. For example, with size 4 the path "C:\\" (3
    // characters) is accepted and "C:\\a" (4 characters) is refused. The root is stripped from the
    // copy, so path itself is never changed.
    if (Empty(path) || output == nullptr || size == 0 || std::strlen(path) >= size) return 0;
    std::strcpy(output, path);
    return PathStripToRootA(output);
}

int FolderOfPathExists(const char* path)
{
    if (Empty(path) || std::strlen(path) > MAX_PATH) return 0;
    // The buffer holds a path of up to MAX_PATH characters, its NUL and one more byte.
    // NormalizeFolderPath works on this copy, never on the caller's text.
    char folder[MAX_PATH + 2] = {};
    std::strcpy(folder, path);
    if (!NormalizeFolderPath(folder)) return 0;
    return PathIsDirectoryA(folder) ? 1 : 0;
}

int GetPathPartFlags(const char* path, int skip)
{
    // An empty path returns kPathEmpty without the skip mask. Every other answer has the bits in
    // skip removed.
    if (Empty(path)) return kPathEmpty;
    const char* rest = path;
    bool unc = PathIsUNCA(path);
    if (unc) {
        rest = PathSkipRootA(path);
        // A UNC root that cannot be skipped reports no directory, no file name and a short
        // extension. The drive and directory flags are never set for UNC paths, because their root
        // stands in for both.
        if (rest == nullptr) return (kPathNoDirectory | kPathNoFileName | kPathShortExtension) & ~skip;
    }
    char drive[_MAX_DRIVE] = {}, dir[_MAX_DIR] = {}, name[_MAX_FNAME] = {}, ext[_MAX_EXT] = {};
    _splitpath(rest, drive, dir, name, ext);
    int flags = 0;
    if (!unc && drive[0] == '\0') flags |= kPathNoDrive;
    if (!unc && dir[0] == '\0') flags |= kPathNoDirectory;
    if (name[0] == '\0') flags |= kPathNoFileName;
    // An extension shorter than 2 characters is either empty or a lone dot. For example,
    // "C:\\a\\b.txt" splits into "C:", "\\a\\", "b" and ".txt", so it gets no flags.
    if (std::strlen(ext) < 2) flags |= kPathShortExtension;
    return flags & ~skip;
}

int CanWritePath(const char* path)
{
    if (Empty(path)) return 0;
    int isFolder = 0;
    bool exists = PathExists(path, &isFolder) != 0;
    // An existing folder, or any path ending in a real backslash, is tested as a folder: the
    // folder must exist and take a probe file. Anything else must be an existing file that opens
    // for writing, so a file name that does not exist yet gives 0.
    if ((exists && isFolder) || EndsInBackslash(path))
        return FolderOfPathExists(path) && CanWriteFolder(path);
    return exists && CanWriteFile(path) ? 1 : 0;
}

int CanWriteFile(const char* path)
{
    if (Empty(path)) return 0;
    // OPEN_EXISTING means this check never creates the file. Read and write sharing keeps another
    // open reader or writer from making it fail on its own.
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, HANDLE());
    if (file == INVALID_HANDLE_VALUE) return 0;
    CloseHandle(file);
    return 1;
}

int CanWriteFolder(const char* folder)
{
    // The limit is MAX_PATH-1 characters, so the backslash added below and the NUL still fit in
    // base.
    if (Empty(folder) || std::strlen(folder) > MAX_PATH - 1) return 0;
    char base[MAX_PATH + 1] = {};
    std::strcpy(base, folder);
    if (!AppendBackslash(base, sizeof base)) return 0;
    for (int n = 0; n <= kLastCheckNumber; ++n) {
        auto name = layer::FormatToString("%scheck%d.tmp", base, n);
        if (!name || name->size() > MAX_PATH) return 0;
        // An existing name is skipped, so the probe never overwrites or deletes a file it did not
        // create. For "C:\\data", the first try is "C:\\data\\check0.tmp", and check1.tmp is tried
        // if that one exists.
        if (GetFileAttributesA(name->c_str()) != INVALID_FILE_ATTRIBUTES) continue;
        HANDLE file = CreateFileA(name->c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, HANDLE());
        // The answer rests on the first free name alone. A failed creation there returns 0 at
        // once, and the probe file is closed and deleted on success.
        if (file == INVALID_HANDLE_VALUE) return 0;
        CloseHandle(file);
        DeleteFileA(name->c_str());
        return 1;
    }
    return 0;
}

int ReplaceExtension(const char* path, char* output, const char* extension)
{
    if (Empty(path) || output == nullptr || Empty(extension)) return 0;
    // With drive, directory and extension masked out, only an empty path or a missing file name
    // refuses the path. A bare "b.csv" is therefore accepted.
    if (GetPathPartFlags(path, kPathNoDrive | kPathNoDirectory | kPathShortExtension) != 0) return 0;
    if (std::strlen(path) > MAX_PATH) return 0;
    std::strcpy(output, path);
    // A leading dot is added only when missing, so "txt" and ".txt" both give ".txt". For example,
    // "C:\\a\\b.csv" becomes "C:\\a\\b.txt".
    std::string dotted = extension[0] == '.' ? "" : ".";
    dotted += extension;
    return PathRenameExtensionA(output, dotted.c_str());
}
