// Files read and replaced whole: a new version is written to a temporary file
// beside the target and renamed over it in one step, so a failure at any point
// leaves the previous file as it was, and a reader or a crash never meets a
// half-written file under the target's name.
//
// Temporary files: "~ledgora-<process id>-<8 hex digits>.tmp" in the
// target's folder. The process id tells whose file it is; the random part
// keeps apart the files of one process and of a process that had the same
// id before. Each is created empty and exclusively when its name is chosen
// (a name that exists is skipped), so no two writers ever share one.
// Stale files: choosing a name first removes the temporary files of this
// form in that folder whose process has ended (a writer killed on the way
// leaves its file); files of running processes, and any other file, stay.
// Long paths: when the temporary path would pass 259 bytes (a target that
// nearly fills them and has a short name), the long-path form "\\?\..." of
// it is given, which every file call takes.
// Durability: the replacement flushes the file to the disk before the rename
// and the folder after it (or, for several files replaced together, the
// caller flushes their folder once after the last rename). The rename is the
// point where the file is written: a folder flush that fails after it does
// not make the file unwritten, so it is only told on standard error as a
// warning, and the replacement stands.
// Kept copies: a caller that may have to put an earlier file back copies it
// beside its target under a name of its own ("<target>.previous", numbered
// when taken), which no sweep of temporary files removes, so that a copy
// that cannot be put back is still there for the user.
// Stops: a run asked to stop (a stop signal) replaces nothing more: the
// request is checked once more after the flush, right before the rename,
// since the flush of a large file is where a signal most likely arrives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <win32/types.h>

// The path of a new, empty temporary file of this process in the target's
// folder; empty when none can be made (the folder is missing or cannot be
// written). The caller writes it and hands it to ReplaceWithTemporary, or
// removes it.
std::string TemporaryPathBeside(const char* target);
// The same with the random parts drawn from `random` (for tests).
std::string TemporaryPathBeside(const char* target, const std::function<uint32_t()>& random);

// Who flushes the target's folder after the rename: the replacement itself,
// or the caller, once after the last of several replacements in one folder
// (FlushFolderOfReplaced).
enum class FolderFlush { Now, Later };

// Flushes `temporary` and renames it over `target` (replacing it, unless it
// is read-only); on failure removes `temporary` and keeps the last error
// (ERROR_OPERATION_ABORTED when the run was asked to stop). TRUE when the
// target now holds the new file, whatever a folder flush after it met.
int ReplaceWithTemporary(const char* temporary, const char* target,
                         FolderFlush folderFlush = FolderFlush::Now);

// Flushes the folder that `target` was renamed into; a flush that fails is
// told on standard error as a warning that names `target` and the error.
void FlushFolderOfReplaced(const char* target);

// A copy of the file at `target` beside it, under the first free name of
// "<target>.previous", "<target>.previous2", ...; its path (past 259 bytes
// in the long-path form), or empty with the last error when no copy could be
// made.
std::string CopyBeside(const char* target);

// What a whole-file read found.
enum class WholeFileRead { Read, Missing, Failed };

// The bytes of the file at `path`, read while no one may write it: Missing
// when nothing stands at the path, Failed (the last error kept) when it
// cannot be opened or read.
WholeFileRead ReadWholeFile(const char* path, std::string& bytes);

// `bytes` staged as the new file at `target`: written to a temporary file
// beside it (TemporaryPathBeside) and handed to ReplaceWithTemporary. FALSE,
// with the previous file whole, no temporary file left and the last error
// kept, when a step fails; the caller says why (NoteUnwrittenFile) where its
// log should tell.
int ReplaceWithBytes(const char* target, const std::string& bytes);

// Says on standard error, the components' log, why `path` (`what`: "the
// import file", "the settings file", ...) was not written: the system's
// text of `error`. Nothing for a run asked to stop, which says so itself.
void NoteUnwrittenFile(const char* what, const char* path, DWORD error);
