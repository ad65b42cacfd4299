// What the source files of the win32 library share and callers never see:
// float formatting, case folding over Shift_JIS text, Windows-style buffer
// copies, whole-file writes and the errors of file-name edges.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <ctime>

#include <win32/error.h>
#include <win32/find.h>
#include <win32/types.h>

namespace layer::detail {

// The text of a finite, non-negative double for the conversions f, F, e, E,
// g and G with the given precision (default already applied), rounded half
// away from zero on the exact decimal expansion of the binary value.
std::string FormatFloating(double magnitude, char conversion, int precision, bool alternate);

// ASCII letters folded to upper case, walking Shift_JIS characters so a
// trail byte that looks like a letter is never changed.
std::string SjisUpper(std::string_view text);

// Shift_JIS texts equal when ASCII letters are folded.
bool SjisEqualNoCase(std::string_view a, std::string_view b);

// Byte texts (UTF-8 names on disk) equal when ASCII letters are folded.
bool AsciiEqualNoCase(std::string_view a, std::string_view b);

// Position of the last single-byte `ch` in Shift_JIS text, npos when none.
size_t SjisFindLast(std::string_view text, char ch);

// Copies `text` and a NUL into a caller's buffer the way GetTempPathA and its
// kin do: the length without the NUL when it fits, else the size needed with
// the NUL and nothing written.
DWORD CopyOutOrNeed(std::string_view text, LPSTR buffer, DWORD size);

// Copies `text` cut on a character boundary to fit `size` bytes with its NUL
// (nothing when size is 0). Returns the bytes copied without the NUL.
size_t CopyOutCut(std::string_view text, LPSTR buffer, size_t size);

// Sets the last error for a failed call on `path` from errno, telling a
// missing file (its folder exists) from a missing path.
void SetErrorFromErrno(int error, const std::filesystem::path& path);

// True when the fault hooks say this write to, or flush of, `target` must fail.
bool ConsumeWriteFault(const std::filesystem::path& target);
bool ConsumeFlushFault(const std::filesystem::path& target);

// Flushes the folder that holds `path`, so a rename in it is on the disk.
// Returns 0 or errno (only a failed write counts: a file system that cannot
// flush a folder answers 0).
int FlushFolderOf(const std::filesystem::path& path);

// Replaces `target` with `bytes` through a temporary file in the same folder,
// flushed, a rename and a flush of the folder, so a failure or a crash never
// leaves a half-written file. An existing target keeps its permissions (a
// read-only one is refused with EACCES); a new one gets `newMode`. Returns 0
// or errno. The rename is where the file is written: a flush of the folder
// that fails after it is a warning on standard error, and the answer 0.
int ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes, unsigned newMode);

// Reads `target` (empty when missing), asks `change` for the new content
// (nullopt: nothing to write) and replaces it, holding an exclusive lock on
// the file meanwhile, so that rewrites of one file by several processes
// follow one another and none loses another's change. A missing file is
// created only when there is something to write. Returns 0 or errno.
int RewriteLocked(const std::filesystem::path& target,
                  const std::function<std::optional<std::string>(std::string_view)>& change,
                  unsigned newMode);

// A Linux time as a Windows file time.
FILETIME ToFileTime(const timespec& time);

// The whole content of a file; nullopt with errno when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Process and thread handles for a started child (`pid` 0: a start that was
// only recorded, which counts as already ended with status 0), written to
// the caller's structure. False with the last error when the table is full.
struct ProcessIds {
    HANDLE process;
    HANDLE thread;
    DWORD processId;
};
ProcessIds AddProcessHandles(int pid);

}  // namespace layer::detail
