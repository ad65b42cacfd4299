// Starting the program of a case and waiting for it, bounded.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
    int exitStatus = -1;      // -1: killed by a signal or after the time ran out
    std::string description;  // "exit 0", "signal 6", "timeout"
    std::string output;       // standard output
    std::string errors;       // standard error
};

// The bytes of a file; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& file);

// Called between the polls of a running program with its process id.
using WhileRunning = std::function<void(pid_t)>;

// Runs `argv` with the environment of this process less every LEDGORA_
// variable, XDG_RUNTIME_DIR and TMPDIR, plus `environment`, whose values
// replace this process's own (e.g. ASAN_OPTIONS); kills it after `seconds`.
// Its output goes to files in `workFolder`; it starts in `startFolder`, or
// in this process's working folder when that is empty.
RunResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                     const std::filesystem::path& workFolder, int seconds, const WhileRunning& watch = {},
                     const std::filesystem::path& startFolder = {});

// The first child process of `parent`, 0 when it has none (now).
pid_t ChildProcess(pid_t parent);

}  // namespace e2e
