// The launcher: recognises the program, maps its paths, and starts it with an
// argv split by the Windows rules, or only records the start.
#include <win32/launcher.h>

#include <fcntl.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <win32/error.h>
#include <win32/module.h>
#include <win32/path_map.h>
#include <win32/process.h>
#include <win32/sjis.h>

#include "launcher_private.h"
#include "win32_private.h"

extern char** environ;

namespace fs = std::filesystem;

namespace layer {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Name of the program a Windows path names: its last component in lower case
// without ".exe".
std::string ProgramKey(std::string_view windowsPath)
{
    // The backslash is searched with the SJIS helper rather than a plain rfind. For example,
    // "C:\Tools\Notepad.EXE" gives "Notepad.EXE", the suffix check drops ".EXE", and lowering
    // gives "notepad"; a bare ".exe" keeps its suffix because the name must be longer than four
    // bytes.
    size_t slash = detail::SjisFindLast(windowsPath, '\\');
    std::string name(windowsPath.substr(slash == std::string_view::npos ? 0 : slash + 1));
    if (name.size() > 4 && detail::AsciiEqualNoCase(std::string_view(name).substr(name.size() - 4), ".exe"))
        name.resize(name.size() - 4);
    // Only ASCII capitals are lowered, so the bytes of CP932 characters are left as they are.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

bool IsPeer(const std::string& key)
{
    return key == "updaterunner" || key == "pursefeed" || key == "support" || key == "supportss";
}

// Requires a regular file that access() allows this process to execute, so a directory with its
// execute bit set is rejected.
bool IsExecutableFile(const fs::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string LogField(std::string_view text)
{
    // Control bytes such as tab and newline become spaces, so a field can never split the
    // tab-separated, one-line record that RecordLaunch writes.
    std::string field = Cp932ToUtf8Lossy(text);
    for (char& c : field)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return field;
}

// $VISUAL's words: a program and its options, split at blanks.
std::vector<std::string> SplitAtBlanks(std::string_view text)
{
    // Quotes have no meaning here: "emacs  -nw" gives {"emacs", "-nw"}, and an empty or all-blank
    // value gives no words.
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        size_t end = at;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        if (end > at) words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line)
{
    std::vector<std::string> argv;
    size_t at = 0;
    while (at < line.size() && IsBlank(line[at])) ++at;
    // A line that is empty or all blanks yields an empty argv, which CreateProcessA then rejects
    // unless an application name is given.
    if (at == line.size()) return argv;
    std::string program;
    // The program token has no escapes: a quote runs to the next quote, or to the end of the line
    // when none closes it. Any non-blank characters after the closing quote join the token, so
    // "\"C:\a b\x.exe\"rest" gives "C:\a b\x.exerest".
    if (line[at] == '"') {
        size_t close = line.find('"', at + 1);
        program =
            line.substr(at + 1, close == std::string_view::npos ? std::string_view::npos : close - at - 1);
        at = close == std::string_view::npos ? line.size() : close + 1;
    }
    while (at < line.size() && !IsBlank(line[at])) {
        size_t length = SjisCharLength(line, at);
        program.append(line.substr(at, length));
        at += length;
    }
    argv.push_back(program);

    while (true) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        if (at == line.size()) return argv;
        std::string argument;
        bool quoted = false;
        while (at < line.size() && (quoted || !IsBlank(line[at]))) {
            // A run of backslashes is literal unless a quote follows it. Before a quote, 2n
            // backslashes give n backslashes and leave the quote to toggle quoting, while 2n+1
            // give n backslashes plus a literal quote: a\\\"b has three, so it yields a\"b.
            if (line[at] == '\\') {
                size_t count = 0;
                while (at < line.size() && line[at] == '\\') ++count, ++at;
                if (at < line.size() && line[at] == '"') {
                    argument.append(count / 2, '\\');
                    if (count % 2 == 1) {
                        argument += '"';
                        ++at;
                    }
                } else {
                    argument.append(count, '\\');
                }
                continue;
            }
            if (line[at] == '"') {
                // Inside quotes a doubled quote gives one literal quote and quoting stays on;
                // outside, or when single, a quote only toggles quoting.
                if (quoted && at + 1 < line.size() && line[at + 1] == '"') {
                    argument += '"';
                    at += 2;
                } else {
                    quoted = !quoted;
                    ++at;
                }
                continue;
            }
            // The whole character, as SjisCharLength measures it, is copied at once, so its later
            // bytes are never tested as a quote, a backslash or a blank.
            size_t length = SjisCharLength(line, at);
            argument.append(line.substr(at, length));
            at += length;
        }
        argv.push_back(argument);
    }
}

std::optional<fs::path> FindPeerProgram(std::string_view windowsName)
{
    std::string key = ProgramKey(windowsName);
    // Only the four peer names are searched for. LEDGORA_PEERS is used only when it is an absolute
    // path, and it is tried before the module's folder.
    if (!IsPeer(key)) return std::nullopt;
    std::vector<fs::path> folders;
    if (const char* configured = std::getenv("LEDGORA_PEERS"); configured && *configured == '/')
        folders.emplace_back(configured);
    folders.push_back(ModuleFolder());
    for (const auto& folder : folders)
        if (IsExecutableFile(folder / key)) return folder / key;
    return std::nullopt;
}

bool IsWebPageAddress(std::string_view address)
{
    constexpr std::string_view kSecure = "https://";
    constexpr std::string_view kBlank = "about:blank";
    auto startsWith = [&](std::string_view prefix) {
        return address.size() >= prefix.size() &&
               strncasecmp(address.data(), prefix.data(), prefix.size()) == 0;
    };
    return (startsWith(kSecure) && address.size() > kSecure.size()) ||
           (startsWith(kBlank) && address.size() == kBlank.size());
}

}  // namespace layer

namespace layer::detail {

bool IsLauncherProgram(std::string_view windowsPath)
{
    std::string key = ProgramKey(windowsPath);
    return key == "notepad" || IsPeer(key);
}

bool StartsDespiteLog(std::string_view windowsPath)
{
    std::string key = ProgramKey(windowsPath);
    const char* named = std::getenv("LEDGORA_LAUNCH_PEERS");
    if (!IsPeer(key) || named == nullptr) return false;
    std::string_view list = named;
    // Entries must equal the key exactly. With "pursefeed,support" and key "support", the first
    // piece misses, the list becomes "support", and substr up to npos matches.
    while (!list.empty()) {
        size_t comma = list.find(',');
        if (list.substr(0, comma) == key) return true;
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return false;
}

bool RecordLaunch(const std::vector<std::string_view>& fields)
{
    const char* log = std::getenv("LEDGORA_LAUNCH_LOG");
    // An unset or empty variable means the start must really happen.
    if (log == nullptr || *log == '\0') return false;
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i != 0) line += '\t';
        line += LogField(fields[i]);
    }
    line += '\n';
    // One write per line with O_APPEND, so starts of several processes never
    // interleave within a line.
    int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // True is still returned when the write fails: a line goes to stderr and the caller treats the
    // start as recorded.
    if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        std::fprintf(stderr, "%s: cannot write the launch log %s\n", layer::ProgramName(), log);
    if (fd >= 0) ::close(fd);
    return true;
}

std::optional<std::vector<std::string>> ResolveProgram(std::string_view program,
                                                       const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv;
    std::string key = ProgramKey(program);
    // Notepad runs $VISUAL's words, or xdg-open when VISUAL is unset or empty. Only arguments[1]
    // is passed on, after mapping to a Linux path; later arguments are dropped.
    if (key == "notepad") {
        if (const char* visual = std::getenv("VISUAL"); visual && *visual)
            argv = SplitAtBlanks(visual);
        else
            argv = {"xdg-open"};
        if (arguments.size() > 1) {
            auto document = ToLinuxPath(arguments[1]);
            if (!document) return std::nullopt;
            argv.push_back(document->string());
        } else if (argv[0] == "xdg-open") {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return std::nullopt;
        }
        return argv;
    }
    if (auto peer = FindPeerProgram(program)) {
        argv.push_back(peer->string());
    } else {
        auto path = ToLinuxPath(program);
        if (!path) return std::nullopt;
        if (!IsExecutableFile(*path)) {
            // A path that cannot even be looked at (a loop of links, say)
            // is a missing program, not an exception.
            std::error_code error;
            // ERROR_ACCESS_DENIED when the path exists but is no executable file,
            // ERROR_FILE_NOT_FOUND otherwise.
            SetLastError(fs::exists(*path, error) ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
            return std::nullopt;
        }
        argv.push_back(path->string());
    }
    // arguments[0], the Windows program token, is skipped because the Linux path above takes its
    // place.
    argv.insert(argv.end(), arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
    return argv;
}

int Spawn(const std::vector<std::string>& argv, const fs::path& folder)
{
    std::vector<char*> pointers;
    for (const auto& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child changes folder through a spawn file action, so this process's own current
    // directory never changes.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    // A bare name such as "xdg-open" is searched on PATH; any name with a slash is run as given.
    bool searchPath = argv[0].find('/') == std::string::npos;
    int error = searchPath ? posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ)
                           : posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        SetLastError(error == ENOENT ? ERROR_FILE_NOT_FOUND : Win32ErrorFromErrno(error));
        return 0;
    }
    return pid;
}

std::optional<fs::path> WorkFolder(LPCSTR folder)
{
    // A null folder uses the current directory, mapped from its Windows form like any other path.
    auto path = ToLinuxPath(folder ? std::string(folder) : CurrentDirectory());
    struct stat st {};
    if (!path || ::stat(path->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return std::nullopt;
    }
    return path;
}

}  // namespace layer::detail

BOOL CreateProcessA(LPCSTR application, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                    DWORD flags, LPVOID, LPCSTR folder, LPSTARTUPINFOA, LPPROCESS_INFORMATION information)
{
    using namespace layer::detail;
    std::string line = commandLine ? commandLine : "";
    std::vector<std::string> arguments = layer::SplitCommandLine(line);
    // A non-empty application name takes precedence over the first token, but the arguments always
    // come from the command line.
    std::string program = application && *application ? application : arguments.empty() ? "" : arguments[0];
    if (program.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    // Sixteen bytes hold "0x", eight hex digits and the terminator, e.g. "0x00000010".
    char flagText[16];
    std::snprintf(flagText, sizeof flagText, "0x%08X", flags);
    int pid = 0;
    if (!RecordLaunch(
            {"CreateProcess", application ? application : "", line, folder ? folder : "", flagText})) {
        auto workFolder = WorkFolder(folder);
        if (!workFolder) return FALSE;
        auto argv = ResolveProgram(program, arguments);
        if (!argv) return FALSE;
        pid = Spawn(*argv, *workFolder);
        if (pid == 0) return FALSE;
    }
    ProcessIds ids = AddProcessHandles(pid);
    if (information)
        *information = PROCESS_INFORMATION{ids.process, ids.thread, ids.processId, ids.processId};
    // Success also clears any last error left by the steps above.
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
