// The filing-program peer: stands in for the tax-filing program that starts
// a link component. It opens a window, starts the component with
// "hwnd,msg,fid,path" as one argument, waits (bounded) for the completion
// message and prints, one line each, what the component did to its window
// and what it posted. Usage and output: platform/peers/README.md.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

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
                 "PROGRAM\n",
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

}  // namespace

int main(int argc, char** argv)
{
    auto options = ParseOptions(argc, argv);
    if (!options) return Usage("unreadable arguments");

    PeerHost host(options->message);
    layer::InstallWindowHost(&host);
    layer::WindowRequest request;
    request.className = "FilingProgram";
    request.text = "filingpeer";
    request.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    HWND window = layer::CreateLayerWindow(request);
    if (!window || layer::OwnSlot() == 0) return Usage("cannot open a window other processes can reach");
    auto line = CommandLine(*options, window);
    if (!line) return Usage("the command line has no Shift_JIS form");
    Print("window " + std::to_string(window.value));
    Print("start \"" + options->program + "\" \"" + layer::Cp932ToUtf8Lossy(*line) + "\"");

    std::string program = options->program;
    std::vector<char*> childArgv{program.data(), line->data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, childArgv.data(), environ) != 0) {
        Print("not started");
        return 2;
    }

    // Wait for the component to end, serving its calls on the window; the
    // whole wait is bounded.
    std::optional<int> status;
    for (int waited = 0; waited < options->timeoutSeconds * 1000 && !status; waited += 50) {
        if (layer::WaitForPostedMessage(50)) {
            MSG msg;
            while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) {
            }
        }
        int result = 0;
        if (waitpid(child, &result, WNOHANG) == child) status = result;
    }
    if (!status) {
        Print("timeout");
        kill(child, SIGKILL);
        int result = 0;
        waitpid(child, &result, 0);
        status = result;
    }
    // Calls the component made just before it ended are still waiting.
    while (layer::ServeWindowCalls(0)) {
    }
    Print(ExitText(*status));
    if (!host.completed) {
        Print("no message");
        return 1;
    }
    return 0;
}
