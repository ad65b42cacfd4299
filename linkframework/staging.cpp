// Temporary files of their own beside their targets, the removal of those a
// killed writer left, the one-step replacement, and the whole-file read that
// goes with it.
#include <linkframework/staging.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string_view>

#include <mfc/file.h>
#include <mfc/stop_request.h>
#include <win32/error.h>
#include <win32/file.h>
#include <win32/find.h>
#include <win32/format.h>
#include <win32/module.h>
#include <win32/path.h>
#include <win32/process.h>
#include <win32/sjis.h>

namespace {

// Names made here are this prefix, the writer's decimal process id, a dash, eight lowercase hex
// digits and this suffix. WriterOf reads back only that exact shape, so no other file in the
// folder is ever taken for a stale one.
constexpr std::string_view kPrefix = "~ledgora-";
constexpr std::string_view kSuffix = ".tmp";
// Random parts are 32 bits: many taken names in a row mean that something
// other than chance is wrong.
constexpr int kAttempts = 64;
constexpr size_t kPlainPathLimit = MAX_PATH - 1;

// The target's folder in full, ending in a backslash.
std::optional<std::string> FullFolderOf(const char* target)
{
    char full[MAX_PATH];
    LPSTR name = nullptr;
    DWORD length = GetFullPathNameA(target, sizeof full, full, &name);
    // On success the length excludes the null and is at most 259. A short buffer makes the call
    // return the size it needs, at least 261, so both cases fail here. A path ending in a
    // backslash leaves name null and is refused too.
    if (length == 0 || length >= sizeof full || name == nullptr) return std::nullopt;
    // The folder is the text before the file name, with its backslash kept: C:\Books\a.xml gives
    // C:\Books\.
    return std::string(full, static_cast<size_t>(name - full));
}

// A full path as every file call takes it: past 259 bytes in its long-path
// form.
std::string Reachable(const std::string& path)
{
    if (path.size() <= kPlainPathLimit) return path;
    if (path.starts_with("\\\\")) return "\\\\?\\UNC\\" + path.substr(2);
    return "\\\\?\\" + path;
}

std::string NameFor(DWORD processId, uint32_t random)
{
    // The longest name is 9 + 10 + 1 + 8 + 4 = 32 bytes, inside 48. %08x pads to the eight digits
    // WriterOf demands: process 4321 with 0x1a2b gives ~ledgora-4321-00001a2b.tmp.
    char name[48];
    sprintf_s(name, "%s%u-%08x%s", std::string(kPrefix).c_str(), processId, random,
              std::string(kSuffix).c_str());
    return name;
}

// The process id in a temporary name of this form; nullopt for any other
// name.
std::optional<DWORD> WriterOf(std::string_view name)
{
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    size_t dash = name.find('-');
    // The id takes 1 to 10 characters, the most a 32-bit decimal needs, and exactly 8 must follow
    // the first dash.
    if (dash == 0 || dash > 10 || dash == std::string_view::npos || name.size() - dash - 1 != 8)
        return std::nullopt;
    // Ten digits can exceed 32 bits, as 9999999999 does, so the id is built in 64 bits and
    // range-checked below.
    uint64_t id = 0;
    for (char c : name.substr(0, dash)) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + static_cast<uint64_t>(c - '0');
    }
    for (char c : name.substr(dash + 1))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    if (id > 0xFFFFFFFFu) return std::nullopt;
    return static_cast<DWORD>(id);
}

// True only when no process has the id any more; a process that cannot be
// asked (another user's) counts as running.
bool HasEnded(DWORD processId)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    // A failed open means the id is gone only when the error is ERROR_INVALID_PARAMETER. Access
    // denied or any other error keeps the file.
    if (process == HANDLE()) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return code != STILL_ACTIVE;
}

void RemoveStaleFiles(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    std::string pattern = std::string(kPrefix) + "*" + std::string(kSuffix);
    HANDLE find = FindFirstFileA(Reachable(folder + pattern).c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return;
    DWORD self = GetCurrentProcessId();
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        auto writer = WriterOf(found.cFileName);
        // This process's own files are kept, as are those of writers still running. A delete that
        // fails, such as of a file still open, is ignored.
        if (writer && *writer != self && HasEnded(*writer))
            DeleteFileA(Reachable(folder + found.cFileName).c_str());
    } while (FindNextFileA(find, &found));
    FindClose(find);
}

uint32_t RandomPart()
{
    // One engine per thread, seeded once from random_device, so threads share no engine state.
    static thread_local std::mt19937 engine{std::random_device{}()};
    return static_cast<uint32_t>(engine());
}

}  // namespace

std::string TemporaryPathBeside(const char* target)
{
    // Supplies the default random parts. A function passed to the overload below that repeats its
    // value makes every later try collide, so the call returns empty after 64 tries.
    return TemporaryPathBeside(target, RandomPart);
}

std::string TemporaryPathBeside(const char* target, const std::function<uint32_t()>& random)
{
    if (target == nullptr || *target == '\0') return std::string();
    auto folder = FullFolderOf(target);
    if (!folder) return std::string();
    // Stale files are cleared before a name is chosen, so each call also tidies the target's
    // folder.
    RemoveStaleFiles(*folder);
    DWORD self = GetCurrentProcessId();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string candidate = Reachable(*folder + NameFor(self, random()));
        // CREATE_NEW with no sharing fails with ERROR_FILE_EXISTS when the name is taken, so two
        // writers never get the same file.
        HANDLE file = CreateFileA(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, HANDLE());
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return candidate;
        }
        // Only a taken name is worth another try. Any other error, such as access denied, ends the
        // search with an empty result.
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return std::string();
}

int ReplaceWithTemporary(const char* temporary, const char* target, FolderFlush folderFlush)
{
    // The temporary is opened again only to flush its bytes to disk before the move, so the target
    // is never replaced by data held only in cache.
    HANDLE file = CreateFileA(temporary, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, HANDLE());
    bool flushed = file != INVALID_HANDLE_VALUE && FlushFileBuffers(file);
    DWORD error = GetLastError();
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    // A stop request after a good flush abandons the replacement: the target is left untouched,
    // the temporary is deleted, and the last error is ERROR_OPERATION_ABORTED.
    if (flushed && layer::StopRequested()) {
        error = ERROR_OPERATION_ABORTED;
    } else if (flushed) {
        if (MoveFileExA(temporary, target, MOVEFILE_REPLACE_EXISTING)) {
            if (folderFlush == FolderFlush::Now) FlushFolderOfReplaced(target);
            SetLastError(ERROR_SUCCESS);
            return TRUE;
        }
        error = GetLastError();
    }
    // Every failure ends here: the temporary is deleted and the failing step's error is put back
    // as the last error.
    DeleteFileA(temporary);
    SetLastError(error);
    return FALSE;
}

void FlushFolderOfReplaced(const char* target)
{
    // A failed folder flush only warns, because the target is already replaced.
    if (layer::FlushFolderOf(target)) return;
    const DWORD error = GetLastError();
    std::fprintf(stderr,
                 "%s: warning: %s is in place, but its folder was not flushed to the disk: %s (error %u)\n",
                 layer::ProgramName(), layer::Cp932ToUtf8Lossy(std::string_view(target)).c_str(),
                 layer::SystemErrorText(error).c_str(), error);
}

std::string CopyBeside(const char* target)
{
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(target, sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full) return std::string();
    // Tries name.previous, then name.previous2 up to name.previous64: C:\Books\a.xml first tries
    // C:\Books\a.xml.previous.
    for (int number = 1; number <= kAttempts; ++number) {
        std::string copy =
            Reachable(std::string(full) + ".previous" + (number > 1 ? std::to_string(number) : ""));
        // With TRUE the copy fails rather than overwrite an earlier copy. Only ERROR_FILE_EXISTS
        // moves on to the next number.
        if (CopyFileA(target, copy.c_str(), TRUE)) return copy;
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return std::string();
}

WholeFileRead ReadWholeFile(const char* path, std::string& bytes)
{
    // Any failure to read the attributes, not only a missing file, reports Missing.
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return WholeFileRead::Missing;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return WholeFileRead::Failed;
    try {
        bytes.resize(static_cast<size_t>(file.GetLength()));
        const UINT read = bytes.empty() ? 0 : file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        // Shrunk to the count actually read. It stays 0 for an empty file, since no Read is made.
        bytes.resize(read);
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return WholeFileRead::Failed;
    }
    return WholeFileRead::Read;
}

int ReplaceWithBytes(const char* target, const std::string& bytes)
{
    const std::string temporary = TemporaryPathBeside(target);
    if (temporary.empty()) return FALSE;
    CFile file;
    // The temporary file was made empty for this replacement alone: opened as
    // it is.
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
        // Kept so that DeleteFileA cannot replace the error the caller sees.
        const DWORD error = GetLastError();
        DeleteFileA(temporary.c_str());
        SetLastError(error);
        return FALSE;
    }
    return ReplaceWithTemporary(temporary.c_str(), target);
}

void NoteUnwrittenFile(const char* what, const char* path, DWORD error)
{
    // Nothing is printed after a stop request, when a replacement is abandoned with
    // ERROR_OPERATION_ABORTED. A null path prints as empty.
    if (layer::StopRequested()) return;
    std::fprintf(stderr, "%s: %s %s was not written: %s (error %u)\n", layer::ProgramName(), what,
                 layer::Cp932ToUtf8Lossy(std::string_view(path != nullptr ? path : "")).c_str(),
                 layer::SystemErrorText(error).c_str(), error);
}
