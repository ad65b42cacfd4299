// Fresh folders and environment for a test: every LEDGORA_* folder points
// into one temporary directory that is removed when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A directory made with mkdtemp and removed with everything in it.
class TempFolder {
public:
    // mkdtemp replaces the trailing XXXXXX of the pattern in its own buffer, which is why the
    // pattern's data is passed and the path is read back from it afterwards; a failure throws, so
    // no TempFolder exists without its folder.
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ledgora-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder()
    {
        // Errors go into `ignored` rather than being thrown, so a folder that cannot be fully
        // removed does not make the destructor throw.
        std::error_code ignored;
        // Owner rights are added back to the root before removal, so a test that took write or
        // search rights away from it still lets remove_all empty it.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // Copies are deleted so that exactly one object removes the folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Joins a name under the root, e.g. root_ / "data" gives <root>/data.
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Sets (or unsets, with nullopt) an environment variable for a scope.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name))
    {
        // The earlier value is saved before anything changes; an empty previous_ means the
        // variable was unset when the scope began.
        if (const char* old = std::getenv(name_.c_str())) previous_ = old;
        if (value)
            setenv(name_.c_str(), value->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ~ScopedEnv()
    {
        // Restores what was there before the scope, so a variable that was unset before is unset
        // again even if something set it in between.
        if (previous_)
            setenv(name_.c_str(), previous_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    // Copies are deleted so that the restore happens once.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// The data, settings, runtime and temp folders of the layer, all inside one
// temporary directory: data/, settings/, runtime/, tmp/.
class LedgoraEnv {
public:
    // Members are built in declaration order, so root_ exists before make() creates folders under
    // it in these initializers; the two UI variables are unset so an outside script or transcript
    // cannot reach the test, and the clock is fixed to one value. Destruction runs in reverse, so
    // every variable is restored before root_ removes the folders.
    LedgoraEnv()
        : data_("LEDGORA_DATA", make("data")),
          settings_("LEDGORA_SETTINGS", make("settings")),
          runtime_("XDG_RUNTIME_DIR", make("runtime")),
          tmp_("TMPDIR", make("tmp")),
          transcript_("LEDGORA_UI_TRANSCRIPT", std::nullopt),
          script_("LEDGORA_UI_SCRIPT", std::nullopt),
          clock_("LEDGORA_CLOCK", std::string("2026-04-01T09:00:00"))
    {
    }

    const TempFolder& root() const { return root_; }
    // Each path is rebuilt from the root and matches what the constructor put in the environment.
    std::filesystem::path data() const { return root_ / "data"; }
    std::filesystem::path settings() const { return root_ / "settings"; }
    std::filesystem::path runtime() const { return root_ / "runtime"; }
    std::filesystem::path tmp() const { return root_ / "tmp"; }

private:
    // Creates a folder under the root and sets its rights to exactly rwx for the owner whatever
    // the umask, then returns the path as text for a ScopedEnv.
    std::string make(const std::string& name)
    {
        auto dir = root_ / name;
        std::filesystem::create_directories(dir);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        return dir.string();
    }

    TempFolder root_;
    ScopedEnv data_, settings_, runtime_, tmp_, transcript_, script_, clock_;
};

inline std::string ReadFileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are, so "\r\n" is not translated.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // trunc replaces any earlier contents; binary mode writes line endings unchanged.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
