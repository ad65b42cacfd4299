// Starting the test helper program and collecting what it prints.
#include "helper_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace testhelper {

// Resolves /proc/self/exe, so the helper is found beside the running test binary whatever the
// working directory is.
std::filesystem::path HelperPath()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "win32_test_helper";
}

namespace {

Started Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& folder)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) std::abort();
    std::string program = HelperPath().string();
    // argv points into program and copies, which live until execv runs in the child; copies exist
    // because execv takes writable char pointers.
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copies(arguments);
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    // In the child, standard output becomes the pipe's write end, and both original descriptors
    // are closed.
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        // An empty folder keeps the current directory. A failed chdir or execv exits with 127,
        // which Wait reports as exitCode 127.
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) _exit(127);
        ::execv(program.c_str(), argv.data());
        _exit(127);
    }
    ::close(pipeFds[1]);
    return Started{pid, pipeFds[0]};
}

}  // namespace

// Reading one byte at a time leaves everything after the LF in the pipe for a later ReadLine or
// Wait.
std::string Started::ReadLine()
{
    std::string line;
    char c;
    while (::read(output, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

Result Started::Wait()
{
    Result result;
    char chunk[4096];
    ssize_t got;
    // Drains the pipe before waitpid, so a helper blocked on a full pipe cannot stall the wait.
    while ((got = ::read(output, chunk, sizeof chunk)) > 0)
        result.output.append(chunk, static_cast<size_t>(got));
    ::close(output);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

Started Start(const std::vector<std::string>& arguments)
{
    return Spawn(arguments, {});
}

Result Run(const std::vector<std::string>& arguments, const std::filesystem::path& folder)
{
    return Spawn(arguments, folder).Wait();
}

}  // namespace testhelper
