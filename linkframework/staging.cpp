// Temporary files beside their targets and the one-step replacement.
#include <linkframework/staging.h>

#include <linkframework/path_helpers.h>
#include <win32/file.h>
#include <win32/format.h>

namespace {

// The folder of a path as written: up to the last backslash, else up to a
// drive colon, else nothing (the current folder).
std::string FolderOf(const char* target)
{
    CString path(target);
    int slash = path.ReverseFind('\\');
    if (slash >= 0) return std::string(path.Left(slash + 1));
    if (path.GetLength() >= 2 && path[1] == ':' && !IsMbcsByteAt(target, 0)) return std::string(path.Left(2));
    return std::string();
}

}  // namespace

std::string TemporaryPathBeside(const char* target)
{
    if (target == nullptr || *target == '\0') return std::string();
    std::string folder = FolderOf(target);
    for (int n = 0; n < 1000; ++n) {
        char name[32];
        sprintf_s(name, "~%d.tmp", n);
        std::string candidate = folder + name;
        if (GetFileAttributesA(candidate.c_str()) == INVALID_FILE_ATTRIBUTES) return candidate;
    }
    return std::string();
}

int ReplaceWithTemporary(const char* temporary, const char* target)
{
    if (MoveFileExA(temporary, target, MOVEFILE_REPLACE_EXISTING)) return TRUE;
    DeleteFileA(temporary);
    return FALSE;
}
