// Reading the link command line and posting the completion message.
#include <linkframework/link_command_line.h>

#include <string>

#include <win32/crt.h>
#include <win32/message.h>
#include <win32/window.h>

void ParseLinkCommandLine(const char* commandLine, StLinkCommandLine& fields)
{
    if (commandLine == nullptr || *commandLine == '\0') return;
    std::string line(commandLine);
    size_t first = line.find(',');
    if (first == std::string::npos) return;
    fields.callerWindow = HWND(crt::atol(line.substr(0, first).c_str()));
    size_t second = line.find(',', first + 1);
    if (second == std::string::npos) return;
    fields.completionMessage =
        static_cast<UINT>(crt::atol(line.substr(first + 1, second - first - 1).c_str()));
    size_t third = line.find(',', second + 1);
    if (third == std::string::npos) return;
    fields.functionId = static_cast<int16_t>(crt::atoi(line.substr(second + 1, third - second - 1).c_str()));
    if (third + 1 < line.size()) fields.presetPath = line.substr(third + 1).c_str();
    fields.startedByCaller = TRUE;
}

void PostLinkCompletion(const StLinkCommandLine& fields, int32_t status)
{
    if (!fields.startedByCaller) return;
    SetForegroundWindow(fields.callerWindow);
    // The caller's window, disabled since the command line was read, is
    // usable again before the completion message reaches it. The filing
    // programs' protocol enables it once more after the post; enabling is
    // not counted, so the second call changes nothing unless something
    // disabled the window in between, but a caller sees both calls (the
    // peer reports each), so both stay.
    EnableWindow(fields.callerWindow, TRUE);
    auto wParam = static_cast<WPARAM>(static_cast<intptr_t>(fields.functionId));
    // Posted to window 0 the message would join the component's own queue:
    // a caller without a window hears nothing.
    if (fields.callerWindow)
        PostMessageA(fields.callerWindow, fields.completionMessage, wParam, static_cast<LPARAM>(status));
    EnableWindow(fields.callerWindow, TRUE);
}
