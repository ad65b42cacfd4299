// What the component's files share: the scripted answers (kivo_script.cpp)
// and the settings file (kivo_settings.cpp), used by kivo_component.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <win32/types.h>

namespace cloudkeep {

// One answer of the script: a status, and the answer text (Shift_JIS) or,
// for a failed status, the description.
struct ScriptedAnswer {
    HRESULT status = 0;
    std::string text;
};

// The next scripted answer of `operation`, or none when the script does not
// name it.
std::optional<ScriptedAnswer> NextScriptedAnswer(const std::string& operation);

// The passwords this process was given, by account id: in memory only.
std::map<std::string, std::string>& PasswordsInMemory();

// What the settings file keeps (never the password).
struct KivoSettings {
    std::string accountId;
    bool firstOption = true;
    bool secondOption = false;
    bool confirmed = false;
    int32_t loginRequest = 0;
    std::map<std::string, std::pair<int64_t, int64_t>> tasks;
};

// Reads the file (Windows path): the settings, or none when it cannot be
// read; a missing file gives the defaults. Values that do not read are
// left at their defaults.
std::optional<KivoSettings> ReadKivoSettings(const std::string& windowsPath);
// Writes the whole file through a temporary file and a rename, owner-only;
// false when it cannot, and for an account id no line can hold (a line
// break would let it write other entries). An id with blanks at its ends or
// quotes around it is written in quotes, so that it reads back the same.
bool WriteKivoSettings(const std::string& windowsPath, const KivoSettings& settings);

}  // namespace cloudkeep
