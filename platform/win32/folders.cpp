// Where the layer keeps its data, settings and runtime state on Linux.
#include <win32/layer_folders.h>

#include <sys/stat.h>
#include <unistd.h>

#include <win32/module.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace {

// Takes the environment variable when it is set and non-empty; otherwise joins underHome to HOME,
// or to /tmp when HOME is unset or empty, so with no variable and HOME=/home/u, ".config/ledgora"
// gives /home/u/.config/ledgora.
fs::path HomeOr(const char* variable, const char* underHome)
{
    if (const char* value = std::getenv(variable); value && *value) return value;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / underHome;
}

}  // namespace

namespace layer {

fs::path DataFolder()
{
    return HomeOr("LEDGORA_DATA", ".local/share/ledgora");
}

fs::path SettingsFolder()
{
    return HomeOr("LEDGORA_SETTINGS", ".config/ledgora");
}

fs::path MadeSettingsFolder()
{
    fs::path folder = SettingsFolder();
    std::error_code ignored;
    // Errors from exists and create_directories are swallowed, so the returned path may not exist;
    // chmod restricts a newly made folder to its owner.
    if (!fs::exists(folder, ignored)) {
        fs::create_directories(folder, ignored);
        ::chmod(folder.c_str(), 0700);
    }
    return folder;
}

std::optional<fs::path> RuntimeFolder()
{
    fs::path folder;
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg)
        folder = fs::path(xdg) / "ledgora";
    else
        folder = "/tmp/ledgora-" + std::to_string(::getuid());
    // An existing folder (EEXIST) passes here and is vetted by the lstat check below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "%s: cannot create runtime folder %s\n", layer::ProgramName(), folder.c_str());
        return std::nullopt;
    }
    struct stat st {};
    // lstat does not follow a symlink, so a link in place of the folder fails S_ISDIR; the folder
    // must also belong to this user and grant no group or other permission bits.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0) {
        std::fprintf(stderr, "%s: runtime folder %s is not this user's own; refused\n", layer::ProgramName(),
                     folder.c_str());
        return std::nullopt;
    }
    return folder;
}

}  // namespace layer
