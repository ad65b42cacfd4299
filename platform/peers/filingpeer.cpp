// The filing-program peer: stands in for the tax-filing program that starts
// a link component. It opens a window, starts the component with
// "hwnd,msg,fid,path" as one argument, waits (bounded) for the completion
// message and prints, one line each, what the component did to its window
// and what it posted. Usage and output: platform/peers/README.md.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <win32/folder_variables.h>
#include <win32/sjis.h>
#include <win32/window_channel.h>
#include <win32/window_host.h>

extern char** environ;

namespace {

void Print(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

struct Options {
    int timeoutSeconds = 60;
    uint32_t message = 1025;
    std::string functionId = "3";
    std::string path;  // UTF-8 here; CP932 on the command line
    std::optional<std::string> line;
    bool stoppedCaller = false;
    std::string program;
};

// Prints what other processes do to the peer's window, as it happens.
class PeerHost : public layer::WindowHost {
public:
    explicit PeerHost(uint32_t completion) : completion_(completion) {}
    bool completed = false;

    void WindowChanged(const layer::WindowEvent& e) override
    {
        std::string words = layer::IncomingChangeWords(e);
        if (words.empty()) return;
        Print(words);
        if (e.change == layer::WindowChange::Posted && static_cast<uint32_t>(e.value) == completion_)
            completed = true;
    }
    int MessageBox(HWND, std::string_view, std::string_view, UINT type) override
    {
        return layer::UnansweredMessageBoxResult(type);
    }

private:
    uint32_t completion_;
};

int Usage(const char* problem)
{
    std::fprintf(stderr,
                 "filingpeer: %s\n"
                 "usage: filingpeer [--timeout SECONDS] [--message ID] [--fid N] [--path PATH] [--line TEXT] "
                 "[--stopped-caller] PROGRAM\n",
                 problem);
    return 2;
}

std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg.rfind("--", 0) != 0) break;
        if (arg == "--stopped-caller") {
            options.stoppedCaller = true;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        std::string value = argv[++i];
        char* end = nullptr;
        if (arg == "--timeout") {
            long seconds = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || seconds < 1 || seconds > 3600) return std::nullopt;
            options.timeoutSeconds = static_cast<int>(seconds);
        } else if (arg == "--message") {
            unsigned long id = std::strtoul(value.c_str(), &end, 10);
            if (*end != '\0' || id == 0 || id > 0xFFFF) return std::nullopt;
            options.message = static_cast<uint32_t>(id);
        } else if (arg == "--fid") {
            options.functionId = value;
        } else if (arg == "--path") {
            options.path = value;
        } else if (arg == "--line") {
            options.line = value;
        } else {
            return std::nullopt;
        }
    }
    if (i != argc - 1) return std::nullopt;
    options.program = argv[i];
    return options;
}

// The one argument the component gets: "hwnd,msg,fid,path", or the --line
// text with "{hwnd}" standing for the window's handle.
std::optional<std::string> CommandLine(const Options& options, HWND window)
{
    std::string handle = std::to_string(window.value);
    std::string text;
    if (options.line) {
        text = *options.line;
        for (size_t at = text.find("{hwnd}"); at != std::string::npos;
             at = text.find("{hwnd}", at + handle.size()))
            text.replace(at, 6, handle);
    } else {
        text = handle + "," + std::to_string(options.message) + "," + options.functionId + "," + options.path;
    }
    return layer::Utf8ToCp932(text);
}

std::string ExitText(int status)
{
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "ended";
}

// The caller's window, reachable from other processes; null when it cannot
// be opened.
HWND OpenCallerWindow()
{
    layer::WindowRequest request;
    request.className = "FilingProgram";
    request.text = "filingpeer";
    request.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    HWND window = layer::CreateLayerWindow(request);
    return window && layer::OwnSlot() != 0 ? window : HWND();
}

int64_t NowMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Starts the component with its one argument; nullopt when it cannot be.
std::optional<pid_t> StartComponent(const Options& options, HWND window)
{
    auto line = CommandLine(options, window);
    if (!line) {
        Usage("the command line has no Shift_JIS form");
        return std::nullopt;
    }
    Print("window " + std::to_string(window.value));
    Print("start \"" + options.program + "\" \"" + layer::Cp932ToUtf8Lossy(*line) + "\"");
    std::string program = options.program;
    std::vector<char*> childArgv{program.data(), line->data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, childArgv.data(), environ) != 0) {
        Print("not started");
        return std::nullopt;
    }
    return child;
}

// A descriptor that becomes readable when `child` ends; -1 where the
// kernel has none, and the wait then looks again every 50 ms.
int ExitDescriptor(pid_t child)
{
    long fd = syscall(SYS_pidfd_open, child, 0);
    return fd >= 0 ? static_cast<int>(fd) : -1;
}

// Takes what other processes sent to the caller's window, without waiting.
void ServeCallerWindow()
{
    MSG msg;
    while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) {
    }
}

// Waits for the component to end, serving the caller's window meanwhile
// when `serveWindow`: the wait wakes when the component ends or another
// process calls the window, so neither waits on a clock. The whole wait is
// bounded by the time limit, after which the component is killed.
int AwaitComponent(pid_t child, const Options& options, bool serveWindow)
{
    int64_t deadline = NowMilliseconds() + options.timeoutSeconds * int64_t{1000};
    int exitFd = ExitDescriptor(child);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) != child) {
        int64_t left = deadline - NowMilliseconds();
        if (left <= 0) {
            Print("timeout");
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::vector<pollfd> fds;
        if (exitFd >= 0) fds.push_back({exitFd, POLLIN, 0});
        if (serveWindow)
            for (int fd : layer::WindowCallDescriptors()) fds.push_back({fd, POLLIN, 0});
        poll(fds.data(), fds.size(), static_cast<int>(std::min<int64_t>(left, exitFd >= 0 ? left : 50)));
        if (serveWindow) ServeCallerWindow();
    }
    if (exitFd >= 0) close(exitFd);
    return status;
}

// The caller of --stopped-caller, in a child process: opens the window,
// hands its handle over `handleFd`, serves it until `doneFd` shows the
// component has ended, then takes what is still waiting in its socket.
// Exit status 0 when the completion message came.
int ServeAsStoppedCaller(const Options& options, int handleFd, int doneFd)
{
    // A peer that is killed must not leave its caller stopped for ever.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    PeerHost host(options.message);
    layer::InstallWindowHost(&host);
    uint32_t handle = OpenCallerWindow().value;
    if (write(handleFd, &handle, sizeof handle) != static_cast<ssize_t>(sizeof handle) || handle == 0)
        return 2;
    close(handleFd);
    for (;;) {
        std::vector<pollfd> fds{{doneFd, POLLIN, 0}};
        for (int fd : layer::WindowCallDescriptors()) fds.push_back({fd, POLLIN, 0});
        poll(fds.data(), fds.size(), -1);
        if (fds[0].revents != 0) break;
        ServeCallerWindow();
    }
    while (layer::ServeWindowCalls(0)) {
    }
    return host.completed ? 0 : 1;
}

// --stopped-caller: the caller's window belongs to a child process that is
// stopped (SIGSTOP) before the component starts and continued once the
// component has ended, as a filing program that hangs meanwhile. The
// component's exit comes first, then what the caller took afterwards.
int RunWithStoppedCaller(const Options& options)
{
    int handlePipe[2], donePipe[2];
    if (pipe2(handlePipe, O_CLOEXEC) != 0 || pipe2(donePipe, O_CLOEXEC) != 0) return Usage("no pipe");
    pid_t caller = fork();
    if (caller < 0) return Usage("cannot start the caller");
    if (caller == 0) {
        // A process group of its own: a stopped process in the group of the
        // peer would be sent SIGHUP and SIGCONT when that group is left
        // without a parent outside it (the shell that started the run ends
        // while the test goes on), ending the caller before it takes its calls.
        setpgid(0, 0);
        close(handlePipe[0]);
        close(donePipe[1]);
        // exit, not _exit: the window layer removes the caller's socket on the way out.
        std::exit(ServeAsStoppedCaller(options, handlePipe[1], donePipe[0]));
    }
    // Set on both sides, so that it holds whichever runs first.
    setpgid(caller, caller);
    close(handlePipe[1]);
    close(donePipe[0]);
    uint32_t handle = 0;
    int status = 0;
    if (read(handlePipe[0], &handle, sizeof handle) != static_cast<ssize_t>(sizeof handle) || handle == 0) {
        waitpid(caller, &status, 0);
        return Usage("cannot open a window other processes can reach");
    }
    kill(caller, SIGSTOP);
    while (waitpid(caller, &status, WUNTRACED) == caller && !WIFSTOPPED(status)) {
    }
    std::optional<pid_t> child = StartComponent(options, HWND(handle));
    if (child) Print(ExitText(AwaitComponent(*child, options, false)));
    close(donePipe[1]);
    kill(caller, SIGCONT);
    waitpid(caller, &status, 0);
    if (!child) return 2;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Print("no message");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The component inherits the folders as this peer was given them,
    // absolute, whatever folder it makes its own.
    layer::ResolveFolderVariables();
    auto options = ParseOptions(argc, argv);
    if (!options) return Usage("unreadable arguments");
    if (options->stoppedCaller) return RunWithStoppedCaller(*options);

    PeerHost host(options->message);
    layer::InstallWindowHost(&host);
    HWND window = OpenCallerWindow();
    if (!window) return Usage("cannot open a window other processes can reach");
    std::optional<pid_t> child = StartComponent(*options, window);
    if (!child) return 2;
    int status = AwaitComponent(*child, *options, true);
    // Calls the component made just before it ended are still waiting.
    while (layer::ServeWindowCalls(0)) {
    }
    Print(ExitText(status));
    if (!host.completed) {
        Print("no message");
        return 1;
    }
    return 0;
}
