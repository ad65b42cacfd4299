// The running program's own file, in Windows form.
#pragma once

#include <filesystem>

#include <win32/types.h>

// For the program itself (module null): its path in Windows form, ".exe"
// appended when the file name has no extension (the system derives names
// such as "ledgora.exe" from it). Returns the length without the NUL; when
// `size` is too small the text is cut on a character boundary, `size` is
// returned and the last error is ERROR_INSUFFICIENT_BUFFER. Another module
// gives 0 and ERROR_MOD_NOT_FOUND.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);

namespace layer {

// The Linux path of the running executable and its folder.
std::filesystem::path ExecutablePath();
std::filesystem::path ModuleFolder();

// The Windows form GetModuleFileNameA answers.
std::string ModuleFileName();

// The name the program was started by ("corptaxbridge"), which begins each
// line it writes on standard error, so that a line tells who wrote it.
const char* ProgramName();

// Test hook: the program's file name as GetModuleFileNameA gives it ("ledgoraclinic25.exe"),
// in the executable's own folder; empty gives the executable's own name again.
void SetProgramNameForTests(std::string name);
// Test hook: the folder the program seems to run from (ExecutablePath,
// ModuleFolder, GetModuleFileNameA); empty gives the real one again.
void SetProgramFolderForTests(std::filesystem::path folder);

}  // namespace layer
