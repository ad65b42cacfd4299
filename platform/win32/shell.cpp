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

uint32_t FromLastError()
{
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND   ? SE_ERR_FNF
           : error == ERROR_PATH_NOT_FOUND ? SE_ERR_PNF
                                           : SE_ERR_NOASSOC;
}

}  // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show)
{
    using namespace layer::detail;
    if (file == nullptr || *file == '\0') return Answer(SE_ERR_FNF);
    std::string verb = operation ? operation : "open";
    if (!AsciiEqualNoCase(verb, "open")) return Answer(SE_ERR_NOASSOC);
    if (RecordLaunch({"ShellExecute", verb, file, parameters ? parameters : "", folder ? folder : "",
                      std::to_string(show)}))
        return Answer(kStarted);

    auto workFolder = WorkFolder(folder);
    if (!workFolder) return Answer(SE_ERR_PNF);
    std::vector<std::string> argv;
    if (IsPage(file)) {
        argv = {"xdg-open", file};
    } else {
        auto path = layer::ToLinuxPath(file);
        if (!path) return Answer(FromLastError());
        std::string program = std::string("\"") + file + "\" " + (parameters ? parameters : "");
        bool isProgram = IsLauncherProgram(file) ||
                         (::access(path->c_str(), X_OK) == 0 && !std::filesystem::is_directory(*path));
        if (isProgram) {
            auto resolved = ResolveProgram(file, layer::SplitCommandLine(program));
            if (!resolved) return Answer(FromLastError());
            argv = *resolved;
        } else {
            struct stat st {};
            if (::stat(path->c_str(), &st) != 0) {
                SetErrorFromErrno(errno, *path);
                return Answer(FromLastError());
            }
            argv = {"xdg-open", path->string()};
        }
    }
    int pid = Spawn(argv, *workFolder);
    if (pid == 0) return Answer(argv[0] == "xdg-open" ? SE_ERR_NOASSOC : FromLastError());
    ProcessIds started = AddProcessHandles(pid);
    CloseHandle(started.thread);
    CloseHandle(started.process);
    return Answer(kStarted);
}
