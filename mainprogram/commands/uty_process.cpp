// Starting Notepad and the support tool through the layer's launcher.
#include "uty_process.h"

#include <string>

#include <win32/format.h>
#include <win32/handles.h>
#include <win32/path.h>
#include <win32/process.h>
#include <win32/window.h>

ClUtyProcess::ClUtyProcess()
{
    version_.dwOSVersionInfoSize = sizeof version_;
    // A failed version query leaves the version block all zero.
    if (!GetVersionExA(&version_)) version_ = OSVERSIONINFOA{};
}

int ClUtyProcess::StartProgram(char* commandLine, const char* workFolder, int wait, const char* application)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // The explicit application name fixes which program runs; the command line must be writable
    // because CreateProcessA may change it.
    if (!CreateProcessA(application, commandLine, nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                        workFolder, &startup, &process))
        return 0;
    // With a nonzero `wait` the caller blocks until the program ends.
    if (wait) WaitForSingleObject(process.hProcess, INFINITE);
    // Both handles are closed on success, so nothing stays open after the call.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 1;
}

int ClUtyProcess::OpenInNotepad(const char* file)
{
    char drive[3] = "", folder[261] = "";
    // The working folder is the file's own drive and folder.
    _splitpath(file, drive, folder, nullptr, nullptr);
    std::string workFolder = layer::FormatToString("%s%s", drive, folder).value_or("");
    char windows[261] = "";
    // Notepad is taken from System32 in the Windows folder rather than searched for; a failed
    // folder query returns 0.
    if (GetWindowsDirectoryA(windows, sizeof windows) == 0) return 0;
    std::string program = std::string(windows) + "\\System32\\Notepad.exe";
    // The program and the file are each quoted, so paths with spaces stay whole.
    std::string commandLine = layer::FormatToString("\"%s\" \"%s\"", program.c_str(), file).value_or("");
    return StartProgram(commandLine.data(), workFolder.c_str(), 0, program.c_str());
}
