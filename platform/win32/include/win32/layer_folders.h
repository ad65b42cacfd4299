// The Linux folders the layer keeps its state in. Other stand-in libraries
// use these; the system's own code never does (it sees Windows paths).
#pragma once

#include <filesystem>
#include <optional>

namespace layer {

// LEDGORA_DATA, else ~/.local/share/ledgora. Only named, never created
// here: a run that finds no books leaves the home directory as it was, and
// the books' own tools make the folder.
std::filesystem::path DataFolder();

// LEDGORA_SETTINGS, else ~/.config/ledgora. Only named: reading a setting
// from a folder that is not there finds nothing and creates nothing.
std::filesystem::path SettingsFolder();

// The settings folder for a writer: created 0700 when missing.
std::filesystem::path MadeSettingsFolder();

// $XDG_RUNTIME_DIR/ledgora, else /tmp/ledgora-UID: holds the named objects
// and the window sockets. Created 0700; nullopt (and a log line on stderr)
// when it exists but is not a directory owned by this user with no access
// for others, so another user can never plant objects in it.
std::optional<std::filesystem::path> RuntimeFolder();

}  // namespace layer
