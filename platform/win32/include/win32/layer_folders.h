// The Linux folders the layer keeps its state in. Other stand-in libraries
// use these; the system's own code never does (it sees Windows paths).
#pragma once

#include <filesystem>
#include <optional>

namespace layer {

// LEDGORA_DATA, else ~/.local/share/ledgora. Created 0700 when missing.
std::filesystem::path DataFolder();

// LEDGORA_SETTINGS, else ~/.config/ledgora. Created 0700 when missing.
std::filesystem::path SettingsFolder();

// $XDG_RUNTIME_DIR/ledgora, else /tmp/ledgora-UID: holds the named objects
// and the window sockets. Created 0700; nullopt (and a log line on stderr)
// when it exists but is not a directory owned by this user with no access
// for others, so another user can never plant objects in it.
std::optional<std::filesystem::path> RuntimeFolder();

}  // namespace layer
