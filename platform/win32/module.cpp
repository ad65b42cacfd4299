// The running program's file: its Linux path and the Windows form the system
// sees, with the ".exe" the system's name checks expect.
#include <win32/module.h>

#include <errno.h>

#include <win32/error.h>
#include <win32/path_map.h>
#include <win32/sjis.h>

#include "win32_private.h"

namespace layer {
namespace {

std::string& ProgramNameForTests()
{
    // Test overrides; an empty value means no override.
    static std::string name;
    return name;
}

std::filesystem::path& ProgramFolderForTests()
{
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void SetProgramNameForTests(std::string name)
{
    ProgramNameForTests() = std::move(name);
}

void SetProgramFolderForTests(std::filesystem::path folder)
{
    ProgramFolderForTests() = std::move(folder);
}

std::filesystem::path ExecutablePath()
{
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unreadable link gives an empty path, which makes ModuleFileName empty and
    // GetModuleFileNameA fail with ERROR_FILE_NOT_FOUND.
    if (error) return {};
    // With a test folder set, only the real file name is kept and placed in that folder.
    return ProgramFolderForTests().empty() ? path : ProgramFolderForTests() / path.filename();
}

std::filesystem::path ModuleFolder()
{
    return ExecutablePath().parent_path();
}

std::string ModuleFileName()
{
    std::string windows = ToWindowsPath(ExecutablePath()).value_or(std::string());
    // With no backslash, npos + 1 wraps to 0, so the whole text counts as the name.
    size_t nameStart = detail::SjisFindLast(windows, '\\') + 1;
    if (!windows.empty() && !ProgramNameForTests().empty())
        return windows.substr(0, nameStart) + ProgramNameForTests();
    // ".exe" is added only when the last name has no dot, e.g. "Z:\opt\app" becomes
    // "Z:\opt\app.exe" while "app.bin" is left alone.
    if (!windows.empty() && windows.find('.', nameStart) == std::string::npos) windows += ".exe";
    return windows;
}

const char* ProgramName()
{
    return program_invocation_short_name;
}

}  // namespace layer

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size)
{
    // Only the null module, the program itself, is known.
    if (module) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::string name = layer::ModuleFileName();
    if (name.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    layer::detail::CopyOutCut(name, buffer, size);
    // It fits only with room for the terminator: a 10-character name needs size 11, and otherwise
    // size is returned with ERROR_INSUFFICIENT_BUFFER.
    bool fits = name.size() < size;
    SetLastError(fits ? ERROR_SUCCESS : ERROR_INSUFFICIENT_BUFFER);
    return fits ? static_cast<DWORD>(name.size()) : size;
}
