// ShellExecuteA: pages and documents open with xdg-open, programs start as
// CreateProcessA starts them; all through the launcher.
#include <win32/process.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <win32/error.h>
#include <win32/launcher.h>
#include <win32/path_map.h>

#include "launcher_private.h"
#include "win32_private.h"

namespace {

// The success answer of both shell calls; any answer above 32 counts as success.
constexpr uint32_t kStarted = 42;

bool IsPage(std::string_view file)
{
    for (std::string_view scheme : {"http:", "https:", "about:", "mailto:"})
        if (file.size() >= scheme.size() &&
            layer::detail::AsciiEqualNoCase(file.substr(0, scheme.size()), scheme))
            return true;
    return false;
}

HINSTANCE Answer(uint32_t value)
{
    return HINSTANCE(value);
}

// Only file-not-found and path-not-found map to their own shell codes. Every other last error
// becomes SE_ERR_NOASSOC.
uint32_t FromLastError()
{
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND   ? SE_ERR_FNF
           : error == ERROR_PATH_NOT_FOUND ? SE_ERR_PNF
                                           : SE_ERR_NOASSOC;
}

// The start both shell calls share: the answer (above 32 on success) and,
// on success, the started process's pid (0 for a recorded start) in `pid`.
uint32_t ShellStart(const char* logName, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR folder,
                    INT show, int* pid)
{
    using namespace layer::detail;
    *pid = 0;
    // A null or empty file is reported as not found. Any verb other than open, in any letter case,
    // has no association.
    if (file == nullptr || *file == '\0') return SE_ERR_FNF;
    std::string verb = operation ? operation : "open";
    if (!AsciiEqualNoCase(verb, "open")) return SE_ERR_NOASSOC;
    // When the launch is recorded and the file is not one that starts despite the log, nothing is
    // started. The call still succeeds, with pid left at 0.
    if (RecordLaunch({logName, verb, file, parameters ? parameters : "", folder ? folder : "",
                      std::to_string(show)}) &&
        !StartsDespiteLog(file))
        return kStarted;

    auto workFolder = WorkFolder(folder);
    if (!workFolder) return SE_ERR_PNF;
    std::vector<std::string> argv;
    if (IsPage(file)) {
        argv = {"xdg-open", file};
    } else {
        auto path = layer::ToLinuxPath(file);
        if (!path) return FromLastError();
        // The file is quoted ahead of the parameters and the whole line is split again, so a
        // program path with spaces stays one argument.
        std::string program = std::string("\"") + file + "\" " + (parameters ? parameters : "");
        // A launcher program, or an executable that is not a directory, is started directly.
        // Anything else goes to xdg-open, after stat confirms it exists.
        bool isProgram = IsLauncherProgram(file) ||
                         (::access(path->c_str(), X_OK) == 0 && !std::filesystem::is_directory(*path));
        if (isProgram) {
            auto resolved = ResolveProgram(file, layer::SplitCommandLine(program));
            if (!resolved) return FromLastError();
            argv = *resolved;
        } else {
            struct stat st {};
            if (::stat(path->c_str(), &st) != 0) {
                SetErrorFromErrno(errno, *path);
                return FromLastError();
            }
            argv = {"xdg-open", path->string()};
        }
    }
    *pid = Spawn(argv, *workFolder);
    // Spawn gives pid 0 on failure. A failed xdg-open is reported as no association; a failed
    // program keeps the error set while resolving or spawning.
    if (*pid == 0) return argv[0] == "xdg-open" ? SE_ERR_NOASSOC : FromLastError();
    return kStarted;
}

}  // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show)
{
    int pid = 0;
    uint32_t answer = ShellStart("ShellExecute", operation, file, parameters, folder, show, &pid);
    // Handles are added for the started process and closed at once, because ShellExecuteA returns
    // none. A recorded start with pid 0 skips this.
    if (answer > 32 && pid != 0) {
        layer::detail::ProcessIds started = layer::detail::AddProcessHandles(pid);
        CloseHandle(started.thread);
        CloseHandle(started.process);
    }
    return Answer(answer);
}

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info)
{
    // cbSize must match this structure exactly.
    if (info == nullptr || info->cbSize != sizeof(SHELLEXECUTEINFOA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Cleared first, so hProcess is null on every failure path.
    info->hProcess = HANDLE();
    int pid = 0;
    uint32_t answer = ShellStart("ShellExecuteEx", info->lpVerb, info->lpFile, info->lpParameters,
                                 info->lpDirectory, info->nShow, &pid);
    info->hInstApp = Answer(answer);
    if (answer <= 32) {
        // Maps the shell answer back to a last error, the reverse of FromLastError.
        SetLastError(answer == SE_ERR_FNF   ? ERROR_FILE_NOT_FOUND
                     : answer == SE_ERR_PNF ? ERROR_PATH_NOT_FOUND
                                            : ERROR_NO_ASSOCIATION);
        return FALSE;
    }
    // A page opened by xdg-open has no process of its own worth waiting for,
    // but the caller asked for one: it gets the opener's.
    layer::detail::ProcessIds started = layer::detail::AddProcessHandles(pid);
    CloseHandle(started.thread);
    // With SEE_MASK_NOCLOSEPROCESS the process handle passes to the caller, who must close it;
    // otherwise it is closed here.
    if (info->fMask & SEE_MASK_NOCLOSEPROCESS)
        info->hProcess = started.process;
    else
        CloseHandle(started.process);
    return TRUE;
}
