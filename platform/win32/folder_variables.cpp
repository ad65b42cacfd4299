// The folder variables of the environment, listed once, and their relative
// values taken from the folder a program was started in.
#include <win32/folder_variables.h>

#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include <win32/path_map.h>

namespace fs = std::filesystem;

namespace layer {

namespace {

struct NamedFolderVariable {
    std::string_view name;
    FolderValue kind;
};

// Every variable of one name that names a folder or a file; the drives and
// the shares are families, recognised by their form below.
constexpr NamedFolderVariable kNamedFolderVariables[] = {
    {"LEDGORA_DATA", FolderValue::LinuxPath},
    {"LEDGORA_SETTINGS", FolderValue::LinuxPath},
    {"LEDGORA_OUTPUT", FolderValue::LinuxOrWindowsPath},
    {"LEDGORA_UI_SCRIPT", FolderValue::LinuxPath},
    {"LEDGORA_UI_TRANSCRIPT", FolderValue::LinuxPath},
    {"LEDGORA_LAUNCH_LOG", FolderValue::LinuxPath},
    {"LEDGORA_PEERS", FolderValue::LinuxPath},
    {"LEDGORA_PURSEFEED_SCRIPT", FolderValue::LinuxPath},
    {"LEDGORA_CLOUDKEEP_SCRIPT", FolderValue::LinuxPath},
    {"LEDGORA_UPDATERUNNER_LOG", FolderValue::LinuxPath},
};

constexpr std::string_view kDrivePrefix = "LEDGORA_DRIVE_";
constexpr std::string_view kSharePrefix = "LEDGORA_UNC_";

}  // namespace

std::optional<FolderValue> FolderVariableKind(std::string_view name)
{
    for (const NamedFolderVariable& variable : kNamedFolderVariables)
        if (variable.name == name) return variable.kind;
    // Z: is the root whatever the environment says, and LEDGORA_DRIVE_D_TYPE
    // is a number, not a folder.
    if (name.starts_with(kDrivePrefix) && name.size() == kDrivePrefix.size() + 1) {
        char letter = name.back();
        if (letter >= 'A' && letter < 'Z') return FolderValue::LinuxPath;
    }
    if (name.starts_with(kSharePrefix) && name.size() > kSharePrefix.size()) return FolderValue::LinuxPath;
    return std::nullopt;
}

std::string AbsoluteFromStart(std::string_view value, FolderValue kind, const fs::path& startFolder)
{
    if (value.empty() || value.front() == '/') return std::string(value);
    if (kind == FolderValue::LinuxOrWindowsPath && IsWindowsPathForm(value)) return std::string(value);
    return (startFolder / fs::path(value)).lexically_normal().string();
}

void ResolveFolderVariables(const fs::path& startFolder)
{
    // Gathered first: setenv may move the array being walked.
    std::vector<std::pair<std::string, std::string>> resolved;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text = *entry;
        size_t equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        std::string_view name = text.substr(0, equals);
        std::string_view value = text.substr(equals + 1);
        std::optional<FolderValue> kind = FolderVariableKind(name);
        if (!kind) continue;
        std::string absolute = AbsoluteFromStart(value, *kind, startFolder);
        if (absolute != value) resolved.emplace_back(std::string(name), std::move(absolute));
    }
    for (const auto& [name, absolute] : resolved) ::setenv(name.c_str(), absolute.c_str(), 1);
}

void ResolveFolderVariables()
{
    std::error_code error;
    fs::path working = fs::current_path(error);
    if (!error && working.is_absolute()) ResolveFolderVariables(working);
}

}  // namespace layer
