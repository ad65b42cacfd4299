// Starting a program with its own environment and output files.
#include "run_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

// POSIX requires the program itself to declare `environ`. RunProgram walks it to copy this
// process's variables.
extern char** environ;

namespace e2e {

namespace {

// Whether a variable of this process goes to the program: not one of the
// layer's, and not one the run gives a value of its own.
bool Inherited(std::string_view variable, const std::vector<std::string>& own)
{
    // The layer's variables, the runtime folder and the temporary folder are dropped even when
    // `own` does not set them, so the program never sees this process's values for them.
    if (variable.starts_with("LEDGORA_") || variable.starts_with("XDG_RUNTIME_DIR=") ||
        variable.starts_with("TMPDIR="))
        return false;
    // An entry with no '=' has no name that `own` could replace, so it passes on.
    size_t equals = variable.find('=');
    if (equals == std::string_view::npos) return true;
    // The name keeps its '=' so that the match is exact: "PATH=x" in `own` replaces "PATH=..." but
    // not "PATHEXT=...".
    std::string_view name = variable.substr(0, equals + 1);
    for (const std::string& given : own)
        if (given.starts_with(name)) return false;
    return true;
}

// The pointers point into `texts`, so `texts` must stay alive and unresized until the spawn. The
// trailing null ends the array, as posix_spawn expects.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

RunResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                     const std::filesystem::path& workFolder, int seconds, const WhileRunning& watch,
                     const std::filesystem::path& startFolder)
{
    std::vector<std::string> env;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (Inherited(*variable, environment)) env.emplace_back(*variable);
    // The run's own variables come last. Any inherited ones with the same names were already
    // filtered out, so each name appears once.
    env.insert(env.end(), environment.begin(), environment.end());
    // The copy is needed because Pointers takes non-const strings to hand out `char*`.
    std::vector<std::string> args = argv;
    auto argPointers = Pointers(args);
    auto envPointers = Pointers(env);

    auto outFile = workFolder / "stdout.txt";
    auto errFile = workFolder / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens both files before it starts, truncated, so every run begins with empty
    // output files.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!startFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, startFolder.c_str());
    pid_t child = 0;
    // posix_spawn returns an error number rather than setting errno, so that number goes to
    // strerror below.
    int spawned =
        posix_spawn(&child, argPointers[0], &actions, nullptr, argPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);

    RunResult result;
    if (spawned != 0) {
        result.description = std::string("cannot start: ") + std::strerror(spawned);
        return result;
    }
    int status = 0;
    const int pollsPerSecond = 50;
    for (int poll = 0;; ++poll) {
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        // At 50 polls a second with a 20 ms sleep, `seconds` = 10 allows 500 polls. The time spent
        // in `watch` adds to the wall time. After a kill, the blocking waitpid reaps the child,
        // and exitStatus stays -1.
        if (poll >= seconds * pollsPerSecond) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            result.description = "timeout";
            result.output = ReadAll(outFile);
            result.errors = ReadAll(errFile);
            return result;
        }
        if (watch) watch(child);
        usleep(1000000 / pollsPerSecond);
    }
    if (WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
        result.description = "exit " + std::to_string(result.exitStatus);
    } else {
        // Without WUNTRACED, waitpid reports only an exit or a signal, so this branch means a
        // signal. exitStatus stays -1.
        result.description = "signal " + std::to_string(WTERMSIG(status));
    }
    // The files are read only after the child has been reaped, so they hold all that it wrote.
    result.output = ReadAll(outFile);
    result.errors = ReadAll(errFile);
    return result;
}

pid_t ChildProcess(pid_t parent)
{
    // The fourth field of /proc/PID/stat is the parent; the name before it
    // is in parentheses and may hold blanks.
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // A process may end between the listing and this read. Its stat then reads empty, has no
        // ')' and is skipped.
        std::string stat = ReadAll(entry.path() / "stat");
        // The last ')' closes the name even when the name itself holds a ')'.
        size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
            return static_cast<pid_t>(std::stoi(name));
    }
    // The result is the first match in directory order, not necessarily the oldest child.
    return 0;
}

}  // namespace e2e
