// Windows paths onto the Linux file system and back, and the emulated
// current directory they are resolved against.
#include <win32/path_map.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <win32/error.h>
#include <win32/sjis.h>

#include "win32_private.h"

namespace fs = std::filesystem;

namespace layer {

namespace {

// Longest text, as Text() spells it after normalizing, that ParseFull accepts for a path without
// the long-path prefix; longer paths fail with ERROR_FILENAME_EXCED_RANGE.
constexpr size_t kMaxPathBytes = 259;
// The room of a path written with the long-path prefix "\\?\".
constexpr size_t kMaxLongPathBytes = 32767;
// The four characters backslash, backslash, question mark, backslash, with each backslash escaped
// in the literal.
constexpr std::string_view kLongPrefix = "\\\\?\\";

// A Windows path split into its root ("X:" or "\\srv\share") and its names,
// with "." and ".." already applied.
struct WindowsPath {
    // Either "X:" with the letter upper-cased or "\\srv\share"; it never ends in a backslash,
    // since Text() adds that.
    std::string root;
    // Chooses between ShareFolder and DriveFolder in ToLinuxPath.
    bool unc = false;
    // Apply keeps out empty names, "." and "..", and names ending in '.' or ' '.
    std::vector<std::string> names;

    // Root "C:" with names {"a","b"} gives "C:\a\b"; with no names it gives "C:\".
    std::string Text() const
    {
        std::string text = root + "\\";
        for (size_t i = 0; i < names.size(); ++i) {
            if (i > 0) text += '\\';
            text += names[i];
        }
        return text;
    }
};

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The backslash is not listed because SplitNames splits on it before this test; bytes below 0x20
// are refused as well.
bool IsForbiddenInName(unsigned char c)
{
    switch (c) {
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            return true;
        default:
            return c < 0x20;
    }
}

// Splits Shift_JIS text at single-byte backslashes; nullopt when a name holds
// a character that no Windows file name can hold.
std::optional<std::vector<std::string>> SplitNames(std::string_view text)
{
    // Starts with one empty name, so "" gives {""} and "a\\b" gives {"a","","b"}; Apply skips the
    // empty names.
    std::vector<std::string> parts(1);
    for (size_t at = 0; at < text.size();) {
        // Only single-byte characters are tested, so a Shift_JIS trail byte equal to '\\' is never
        // taken for a separator.
        size_t length = SjisCharLength(text, at);
        if (length == 1) {
            unsigned char c = static_cast<unsigned char>(text[at]);
            if (c == '\\') {
                parts.emplace_back();
                ++at;
                continue;
            }
            if (IsForbiddenInName(c)) return std::nullopt;
        }
        parts.back().append(text.substr(at, length));
        at += length;
    }
    return parts;
}

// Each name is copied, so trimming it leaves `parts` untouched. ".." at the root is dropped:
// "C:\..\a" gives C:\a.
void Apply(WindowsPath& path, const std::vector<std::string>& parts)
{
    for (std::string name : parts) {
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (!path.names.empty()) path.names.pop_back();
            continue;
        }
        // Neither '.' nor ' ' can be a trail byte, so trimming bytes is safe.
        while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
        // A name made only of dots or blanks, such as "...", trims to nothing and is skipped.
        if (!name.empty()) path.names.push_back(std::move(name));
    }
}

// Declared ahead because ParseCurrent calls it.
std::optional<WindowsPath> Parse(std::string_view text, const std::string& currentDirectory);

std::optional<WindowsPath> ParseCurrent(const std::string& currentDirectory)
{
    // An empty current directory stops the recursion: a relative stored directory then fails with
    // ERROR_PATH_NOT_FOUND.
    return Parse(currentDirectory, std::string());
}

std::optional<WindowsPath> Parse(std::string_view text, const std::string& currentDirectory)
{
    if (text.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    WindowsPath path;
    std::string_view rest = text;
    // UNC form, which never uses the current directory. "\\srv\share\a" splits into
    // {"srv","share","a"}, and "\\srv" (one part) fails with ERROR_BAD_NETPATH.
    if (text.size() >= 2 && text[0] == '\\' && text[1] == '\\') {
        auto parts = SplitNames(text.substr(2));
        if (!parts) {
            SetLastError(ERROR_INVALID_NAME);
            return std::nullopt;
        }
        if (parts->size() < 2 || (*parts)[0].empty() || (*parts)[1].empty()) {
            SetLastError(ERROR_BAD_NETPATH);
            return std::nullopt;
        }
        path.unc = true;
        path.root = "\\\\" + (*parts)[0] + "\\" + (*parts)[1];
        Apply(path, std::vector<std::string>(parts->begin() + 2, parts->end()));
        return path;
    }
    if (text.size() >= 2 && IsAsciiLetter(text[0]) && text[1] == ':') {
        // Clearing bit 0x20 upper-cases an ASCII letter: 'c' (0x63) becomes 'C' (0x43).
        path.root = std::string(1, static_cast<char>(text[0] & ~0x20)) + ":";
        rest = text.substr(2);
        bool absolute = !rest.empty() && rest[0] == '\\';
        // "C:foo" continues the current directory only when it is on the same drive. With the
        // current directory "C:\work", it gives C:\work\foo, while "D:foo" gives D:\foo.
        if (!absolute && !currentDirectory.empty()) {
            auto current = ParseCurrent(currentDirectory);
            if (current && current->root == path.root) path = *current;
        }
    } else if (!currentDirectory.empty()) {
        auto current = ParseCurrent(currentDirectory);
        // The error has already been set by the inner Parse.
        if (!current) return std::nullopt;
        path = *current;
        // A leading backslash means the root of the current drive or share: with "C:\x" as
        // current, "\foo" gives C:\foo.
        if (text[0] == '\\') path.names.clear();
    } else {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    auto parts = SplitNames(rest);
    if (!parts) {
        SetLastError(ERROR_INVALID_NAME);
        return std::nullopt;
    }
    Apply(path, *parts);
    return path;
}

// Only absolute Linux paths are accepted. "/a/./b/../c/" normalizes to "/a/c/", and the trailing
// empty element is dropped to "/a/c" so ToWindowsPath counts its depth correctly.
std::optional<fs::path> AbsoluteFolder(const char* value)
{
    if (value == nullptr || *value != '/') return std::nullopt;
    fs::path folder = fs::path(value).lexically_normal();
    if (folder.has_filename() == false && folder != "/") folder = folder.parent_path();
    return folder;
}

// Parse always builds the root with a backslash between server and share, so `split` is found.
std::optional<fs::path> ShareFolder(const std::string& root)
{
    // root is "\\srv\share"
    std::string_view names = std::string_view(root).substr(2);
    size_t split = names.find('\\');
    std::string server(names.substr(0, split));
    std::string share(names.substr(split + 1));
    // The environment variable built from the names as written is tried first, then the one built
    // from their upper-cased forms.
    for (const auto& [s, h] :
         {std::pair{server, share}, std::pair{detail::SjisUpper(server), detail::SjisUpper(share)}}) {
        if (auto folder = AbsoluteFolder(std::getenv(("LEDGORA_UNC_" + s + "_" + h).c_str()))) return folder;
    }
    return std::nullopt;
}

// Of several ASCII case-insensitive matches, the smallest byte-wise wins, so the choice is stable:
// "README" beats "Readme". An iteration error ends the scan and keeps the best found so far.
std::optional<std::string> FindNoCase(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    std::optional<std::string> best;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string candidate = it->path().filename().string();
        if (detail::AsciiEqualNoCase(candidate, name) && (!best || candidate < *best)) best = candidate;
    }
    return best;
}

// lstat, so a dangling symbolic link still counts as present.
bool Exists(const fs::path& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The name of a program without its ".exe", which is how the programs lie on
// disk; nullopt when the name ends otherwise, or when what is left is "." or
// ".." ("..exe", "...exe"), which would name a folder, or the one above the
// drive's, instead of a program.
std::optional<std::string> WithoutExe(const std::string& name)
{
    // "Tool.EXE" gives "Tool"; ".exe" alone (size 4) is refused.
    if (name.size() <= 4 || !detail::AsciiEqualNoCase(std::string_view(name).substr(name.size() - 4), ".exe"))
        return std::nullopt;
    std::string stem = name.substr(0, name.size() - 4);
    if (stem == "." || stem == "..") return std::nullopt;
    return stem;
}

// The entry of `folder` that `name` means, or nullopt when none does.
std::optional<std::string> Lookup(const fs::path& folder, const std::string& name)
{
    // The exact name is tried first; the folder is scanned only when it is missing.
    if (Exists(folder / name)) return name;
    return FindNoCase(folder, name);
}

struct CurrentState {
    std::mutex lock;
    // Empty until SetCurrentDirectory succeeds.
    std::string directory;
};

CurrentState& Current()
{
    static CurrentState state;
    return state;
}

// Until the system sets it, the current directory follows the process's
// Linux working directory.
std::string CurrentLocked(CurrentState& state)
{
    // The caller holds state.lock.
    if (!state.directory.empty()) return state.directory;
    std::error_code error;
    fs::path working = fs::current_path(error);
    auto windows = error ? std::nullopt : ToWindowsPath(working);
    // A failed lookup of the working directory, or a failed conversion of it, gives the Linux root
    // as "Z:\".
    return windows.value_or("Z:\\");
}

// "\\?\X:\..." and "\\?\UNC\srv\share\..." without the prefix ("\\srv\share\..."
// for the second); nullopt for a prefixed path that is not absolute.
std::optional<std::string> WithoutLongPrefix(std::string_view text)
{
    // The caller has already matched the prefix. "\\?\UNC\srv\share\a" becomes "\\srv\share\a",
    // "\\?\C:\a" becomes "C:\a", and "\\?\C:a" is refused.
    text.remove_prefix(kLongPrefix.size());
    if (text.size() >= 4 && detail::AsciiEqualNoCase(text.substr(0, 4), "UNC\\"))
        return "\\\\" + std::string(text.substr(4));
    if (text.size() >= 3 && IsAsciiLetter(text[0]) && text[1] == ':' && text[2] == '\\')
        return std::string(text);
    return std::nullopt;
}

std::optional<WindowsPath> ParseFull(std::string_view windowsPath)
{
    size_t limit = kMaxPathBytes;
    // Declared outside the if so the string that `windowsPath` points into outlives the parse.
    std::optional<std::string> unprefixed;
    if (windowsPath.starts_with(kLongPrefix)) {
        unprefixed = WithoutLongPrefix(windowsPath);
        if (!unprefixed) {
            SetLastError(ERROR_INVALID_NAME);
            return std::nullopt;
        }
        windowsPath = *unprefixed;
        limit = kMaxLongPathBytes;
    }
    // CurrentDirectory takes the state lock, so this must not run while that lock is held.
    auto parsed = Parse(windowsPath, CurrentDirectory());
    if (!parsed) return std::nullopt;
    // The limit is checked on the normalized text, after the current directory has been joined and
    // ".." applied.
    if (parsed->Text().size() > limit) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

std::optional<fs::path> DriveFolder(char letter)
{
    // Z: is always the Linux root; any other letter maps only through its environment variable.
    if (letter == 'Z') return fs::path("/");
    return AbsoluteFolder(std::getenv((std::string("LEDGORA_DRIVE_") + letter).c_str()));
}

std::optional<std::string> FullWindowsPath(std::string_view windowsPath)
{
    auto parsed = ParseFull(windowsPath);
    if (!parsed) return std::nullopt;
    return parsed->Text();
}

std::optional<fs::path> ToLinuxPath(std::string_view windowsPath, PathUse use)
{
    auto parsed = ParseFull(windowsPath);
    if (!parsed) return std::nullopt;
    auto base = parsed->unc ? ShareFolder(parsed->root) : DriveFolder(parsed->root[0]);
    if (!base) {
        SetLastError(parsed->unc ? ERROR_BAD_NETPATH : ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    fs::path current = *base;
    bool found = true;
    // Names are matched against disk case-insensitively until one is missing; that name and every
    // name after it are appended as given. With "data" present and "new" absent, C:\Data\new\f.txt
    // gives <C>/data/new/f.txt.
    for (size_t i = 0; i < parsed->names.size(); ++i) {
        auto name = Cp932ToUtf8(parsed->names[i]);
        if (!name) {
            SetLastError(ERROR_INVALID_NAME);
            return std::nullopt;
        }
        if (found) {
            bool last = i + 1 == parsed->names.size();
            auto entry = Lookup(current, *name);
            // When opening, a missing "tool.exe" as the last name falls back to an entry "tool".
            if (!entry && last && use == PathUse::Open)
                if (auto program = WithoutExe(*name)) entry = Lookup(current, *program);
            if (entry) {
                current /= *entry;
                continue;
            }
            found = false;
        }
        current /= *name;
    }
    return current;
}

std::optional<std::string> ToWindowsPath(const fs::path& linuxPath)
{
    if (!linuxPath.is_absolute()) return std::nullopt;
    fs::path path = linuxPath.lexically_normal();
    std::string root = "Z:";
    fs::path base = "/";
    size_t bestDepth = 0;
    // The drive whose folder is the deepest whole-element prefix wins. With C at /srv and D at
    // /srv/data, /srv/data/x gives D:\x, while /srv/database stays on Z:. On equal depth the
    // earlier letter is kept.
    for (char letter = 'A'; letter < 'Z'; ++letter) {
        auto folder = DriveFolder(letter);
        if (!folder) continue;
        size_t depth = std::distance(folder->begin(), folder->end());
        auto [mismatch, ignored] = std::mismatch(folder->begin(), folder->end(), path.begin(), path.end());
        if (mismatch == folder->end() && depth > bestDepth) {
            bestDepth = depth;
            root = std::string(1, letter) + ":";
            base = *folder;
        }
    }
    std::string text = root + "\\";
    bool first = true;
    for (const auto& name : path.lexically_relative(base)) {
        std::string part = name.string();
        if (part == "." || part.empty()) continue;
        // A Linux name containing a backslash cannot be written as one Windows name.
        if (part.find('\\') != std::string::npos) return std::nullopt;
        if (!first) text += '\\';
        text += part;
        first = false;
    }
    return Utf8ToCp932(text);
}

std::string CurrentDirectory()
{
    auto& state = Current();
    std::lock_guard guard(state.lock);
    return CurrentLocked(state);
}

bool SetCurrentDirectory(std::string_view windowsPath)
{
    // The stored text is the full Windows path, not the Linux one, so later relative paths resolve
    // by Windows rules.
    auto full = FullWindowsPath(windowsPath);
    if (!full) return false;
    auto linuxPath = ToLinuxPath(*full);
    if (!linuxPath) return false;
    struct stat st {};
    // stat follows links, so a link to a folder is accepted as the current directory.
    if (::stat(linuxPath->c_str(), &st) != 0) {
        detail::SetErrorFromErrno(errno, *linuxPath);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return false;
    }
    auto& state = Current();
    std::lock_guard guard(state.lock);
    state.directory = *full;
    return true;
}

bool IsWindowsPathForm(std::string_view text)
{
    // Only a test of shape: "C:\x" and "\\srv" pass, while "C:x" and "\x" do not.
    bool drive = text.size() >= 3 && IsAsciiLetter(text[0]) && text[1] == ':' && text[2] == '\\';
    return drive || text.starts_with("\\\\");
}

}  // namespace layer
