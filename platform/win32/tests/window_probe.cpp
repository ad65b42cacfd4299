// A second process for the window tests. "serve SECONDS" opens a window,
// prints its handle and reports, one line each, what other processes do to
// it until WM_CLOSE or the time is up. "call OP HWND ARGS..." does one call on
// another process's window and prints "result R error E" (copydata sends
// WM_COPYDATA from a window of its own and prints "sender HWND" first).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <win32/controls.h>
#include <win32/error.h>
#include <win32/window_channel.h>
#include <win32/window_host.h>

namespace {

class PrintingHost : public layer::WindowHost {
public:
    void WindowChanged(const layer::WindowEvent& e) override
    {
        if (std::string words = layer::IncomingChangeWords(e); !words.empty()) Print(words);
    }
    int MessageBox(HWND, std::string_view, std::string_view, UINT type) override
    {
        return layer::UnansweredMessageBoxResult(type);
    }

private:
    static void Print(const std::string& line)
    {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
};

int Serve(int seconds)
{
    PrintingHost host;
    layer::InstallWindowHost(&host);
    layer::WindowRequest request;
    request.className = "ProbeWindow";
    request.text = "probe";
    request.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    HWND hwnd = layer::CreateLayerWindow(request);
    std::printf("hwnd %u\n", hwnd.value);
    std::fflush(stdout);
    for (int waited = 0; waited < seconds * 10; ++waited) {
        if (!layer::WaitForPostedMessage(100)) continue;
        MSG msg;
        while (PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) {
            std::printf("dequeued %u %llu %lld\n", msg.message, static_cast<unsigned long long>(msg.wParam),
                        static_cast<long long>(msg.lParam));
            std::fflush(stdout);
            if (msg.message == WM_CLOSE) {
                DestroyWindow(hwnd);
                return 0;
            }
        }
    }
    return 3;
}

uint32_t Number(const char* text)
{
    return static_cast<uint32_t>(std::strtoll(text, nullptr, 10));
}

int Call(int argc, char** argv)
{
    if (argc < 4) return 2;
    std::string op = argv[2];
    HWND target(Number(argv[3]));
    auto arg = [&](int i) { return i < argc ? Number(argv[i]) : 0u; };
    SetLastError(0);
    int64_t result = 0;
    if (op == "iswindow") {
        result = IsWindow(target);
    } else if (op == "enable") {
        result = EnableWindow(target, static_cast<BOOL>(arg(4)));
    } else if (op == "isenabled") {
        result = IsWindowEnabled(target);
    } else if (op == "foreground") {
        result = SetForegroundWindow(target);
    } else if (op == "show") {
        result = ShowWindow(target, static_cast<int>(arg(4)));
    } else if (op == "post") {
        result = PostMessageA(target, arg(4), arg(5), static_cast<int32_t>(arg(6)));
    } else if (op == "setparent") {
        layer::WindowRequest request;
        request.className = "ProbeChild";
        HWND own = layer::CreateLayerWindow(request);
        result = SetParent(own, target).value;
        result = result == 0 && GetParent(own) == target ? 1 : 0;
    } else if (op == "copydata" || op == "copydata-as") {
        // copydata HWND DWDATA TEXT: sent from a window of this probe;
        // copydata-as HWND DWDATA SENDER: naming another window as sender.
        layer::WindowRequest request;
        request.className = "ProbeSender";
        HWND own = layer::CreateLayerWindow(request);
        std::printf("sender %u\n", own.value);
        std::string text = op == "copydata" && argc > 5 ? argv[5] : "";
        WPARAM sender = op == "copydata" ? own.value : arg(5);
        COPYDATASTRUCT data{arg(4), static_cast<DWORD>(text.size()), text.data()};
        result = SendMessageA(target, WM_COPYDATA, sender, reinterpret_cast<LPARAM>(&data));
    } else if (op == "rawpost") {
        layer::ChannelRequest request;
        request.op = layer::ChannelOp::Post;
        request.window = target.value;
        request.argument = arg(4);
        auto reply = layer::ChannelCall(request);
        result = reply ? reply->result : -1;
        if (reply && reply->error) SetLastError(reply->error);
    } else {
        return 2;
    }
    std::printf("result %lld error %u\n", static_cast<long long>(result), GetLastError());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "serve") == 0) return Serve(std::atoi(argv[2]));
    if (argc >= 2 && std::strcmp(argv[1], "call") == 0) return Call(argc, argv);
    std::fprintf(stderr, "usage: window_probe serve SECONDS | call OP HWND [ARGS]\n");
    return 2;
}
