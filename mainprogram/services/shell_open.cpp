// Opening a file or an address with the shell.
#include <services/shell_open.h>

#include <win32/process.h>
#include <win32/window.h>

int ClUtyShellOpen::Open(const char* fileOrAddress)
{
    HINSTANCE answer = ShellExecuteA(HWND(), "open", fileOrAddress, nullptr, nullptr, SW_SHOWNORMAL);
    return static_cast<uint32_t>(answer) > 32 ? 0 : 1;
}
