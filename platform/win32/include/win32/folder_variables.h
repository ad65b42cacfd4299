// The variables of the environment that name a Linux folder or file the
// programs read or write, and the one place a program takes their relative
// values from the folder it was started in.
//
// Why once, at start: the system makes another folder its current one early
// in a run (a link component its own program folder), and the programs it
// starts run in that folder; a relative value read later, or by them, would
// name another place. Each program's entry therefore rewrites every relative
// value of these variables in its environment to the absolute path it names
// from the folder the program was started in, before anything reads them;
// the programs it starts inherit the absolute values.
//
// Rules of a value:
//  - empty: left as it is (the variable's own default or error applies);
//  - absolute ("/..."): left exactly as it is;
//  - a Windows path ("X:\..." or "\\srv\share..."), where the variable takes
//    one: left as it is;
//  - otherwise relative: the start folder joined with the value, "." and
//    ".." applied to the text (never above "/"), a final "/" kept. Whether
//    the place exists is not looked at here: a value that names nothing
//    usable meets the same error as the absolute path would.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace layer {

// What a folder variable's value may be.
enum class FolderValue {
    LinuxPath,           // a Linux path
    LinuxOrWindowsPath,  // a Linux path, or a Windows path the system takes as it is
};

// The kind of value of the folder variable `name`; nullopt when `name` is
// not one. The folder variables: LEDGORA_DATA, LEDGORA_SETTINGS,
// LEDGORA_OUTPUT (Linux or Windows), LEDGORA_UI_SCRIPT,
// LEDGORA_UI_TRANSCRIPT, LEDGORA_LAUNCH_LOG, LEDGORA_PEERS,
// LEDGORA_PURSEFEED_SCRIPT, LEDGORA_CLOUDKEEP_SCRIPT,
// LEDGORA_UPDATERUNNER_LOG, LEDGORA_DRIVE_<letter A to Y> and every
// LEDGORA_UNC_<server>_<share>.
std::optional<FolderValue> FolderVariableKind(std::string_view name);

// A value of a folder variable as the absolute path it names from
// `startFolder` (an absolute folder), by the rules above.
std::string AbsoluteFromStart(std::string_view value, FolderValue kind,
                              const std::filesystem::path& startFolder);

// Rewrites the relative values of every folder variable of this process's
// environment by AbsoluteFromStart from `startFolder`.
void ResolveFolderVariables(const std::filesystem::path& startFolder);

// The same from the process's working folder, as each program's entry calls
// it first. When the working folder cannot be known (it was removed), the
// values are left as they are.
void ResolveFolderVariables();

}  // namespace layer
