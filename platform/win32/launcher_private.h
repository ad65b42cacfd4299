// The launcher's pieces that CreateProcessA and ShellExecuteA share.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <win32/types.h>

namespace layer::detail {

// Appends a record to LEDGORA_LAUNCH_LOG; false when no log is configured
// (the start must really happen).
bool RecordLaunch(const std::vector<std::string_view>& fields);

// The Linux argv that starts `program` with the given Windows argv (whose
// first entry, the program token, is dropped); nullopt with the last error.
std::optional<std::vector<std::string>> ResolveProgram(std::string_view program,
                                                       const std::vector<std::string>& arguments);

// True for Notepad and the peers, whatever their Windows path.
bool IsLauncherProgram(std::string_view windowsPath);
// A peer named in LEDGORA_LAUNCH_PEERS (comma-separated, e.g. "pursefeed"):
// started for real even while starts are recorded (the start is recorded
// too), so a suite can run a peer that talks back.
bool StartsDespiteLog(std::string_view windowsPath);

// Starts argv in `folder`; a bare argv[0] is searched on PATH. The pid, or 0
// with the last error set.
int Spawn(const std::vector<std::string>& argv, const std::filesystem::path& folder);

// The Linux folder a start runs in (null: the current directory); nullopt
// with ERROR_DIRECTORY when it is no existing folder.
std::optional<std::filesystem::path> WorkFolder(LPCSTR folder);

}  // namespace layer::detail
