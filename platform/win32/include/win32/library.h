// Libraries loaded by name at run time. The libraries the system loads are
// stand-ins built into the layer (or registered by another stand-in
// library): LoadLibraryA gives one only when a file of its name stands at
// the path it is asked for, so a program without the library takes its
// "library missing" road as it would on Windows.
#pragma once

#include <string_view>
#include <vector>

#include <win32/types.h>

using FARPROC = void (*)();

// A module handle for a built-in library whose file stands at `path`
// (Windows form; the name is compared without regard to case); null with
// ERROR_MOD_NOT_FOUND when the file is missing or no built-in has its name.
HMODULE LoadLibraryA(LPCSTR path);
// The entry, or null with ERROR_PROC_NOT_FOUND.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);

namespace layer {

struct LibraryEntry {
    const char* name;
    FARPROC address;
};

// Adds (or replaces) a built-in library by file name ("updategate.dll").
// Built in from the start: "logonwatch.dll" with "CheckSumUser" (int
// CheckSumUser(const char* programName)), which answers the number in
// LEDGORA_LOGONWATCH (0 when unset: the program is not in use under another
// session of the logon user; 2 that it is).
void RegisterBuiltInLibrary(std::string_view fileName, std::vector<LibraryEntry> entries);

// The file names of the libraries loaded now, in loading order (for tests).
std::vector<std::string> LoadedLibraries();

}  // namespace layer
