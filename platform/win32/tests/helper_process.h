// Runs the layer's test helper program (built beside the test executable) as
// a separate process, for behaviour that lives between processes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testhelper {

struct Result {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string output;
};

// Runs the helper with `arguments` in `folder` and waits for it.
Result Run(const std::vector<std::string>& arguments, const std::filesystem::path& folder = {});

// Starts the helper with its standard output on a pipe; `Wait` reads it all.
struct Started {
    pid_t pid = -1;
    int output = -1;
    // Reads one line the helper printed (without the LF); empty at the end.
    std::string ReadLine();
    Result Wait();
};
Started Start(const std::vector<std::string>& arguments);

std::filesystem::path HelperPath();

}  // namespace testhelper
