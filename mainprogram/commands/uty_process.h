// ClUtyProcess: starting the helper programs of the Help commands (Notepad
// for the readme, the support tool).
//
// Paths: every program path and file argument goes on the command line in
// double quotes and the program is also named as the application, so a
// folder with blanks can never make another program start.
// Handles: the started process's handles are closed before the call ends.
#pragma once

#include <cstdint>

#include <win32/version.h>

class ClUtyProcess {
public:
    // Records the operating-system version (what callers may ask of it).
    ClUtyProcess();

    // 1 started (and ended, when `wait` is non-zero), 0 failed. The program
    // is `application` when given, else the command line's first token.
    int StartProgram(char* commandLine, const char* workFolder, int wait, const char* application = nullptr);
    // Opens `file` in Notepad (Windows folder + "\System32\Notepad.exe") with
    // the file's folder as working folder: 1 started, 0 failed.
    int OpenInNotepad(const char* file);

    const OSVERSIONINFOA& Version() const { return version_; }

private:
    OSVERSIONINFOA version_{};
};
