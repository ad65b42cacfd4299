// Processes and the shell: every start goes through the layer's launcher
// (<win32/launcher.h>), which never runs a command through a shell. The show
// commands (SW_SHOWNORMAL, ...) are those of <win32/window.h>.
#pragma once

#include <win32/handles.h>
#include <win32/security.h>
#include <win32/types.h>

struct STARTUPINFOA {
    DWORD cb;
    LPSTR lpReserved;
    LPSTR lpDesktop;
    LPSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
using LPSTARTUPINFOA = STARTUPINFOA*;

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

inline constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;
inline constexpr DWORD CREATE_NEW_CONSOLE = 0x00000010;
inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
inline constexpr DWORD WAIT_TIMEOUT = 0x00000102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD STILL_ACTIVE = 259;

// Starts a program through the launcher. The program is `application`, or
// the first token of `commandLine` when it is null; the command line is split
// into argv by the Windows rules. `folder` (null: the current directory) must
// be an existing folder (else ERROR_DIRECTORY). Fills the process and thread
// handles and ids. Unknown programs fail with ERROR_FILE_NOT_FOUND.
BOOL CreateProcessA(LPCSTR application, LPSTR commandLine, LPSECURITY_ATTRIBUTES processSecurity,
                    LPSECURITY_ATTRIBUTES threadSecurity, BOOL inheritHandles, DWORD flags,
                    LPVOID environment, LPCSTR folder, LPSTARTUPINFOA startup,
                    LPPROCESS_INFORMATION information);

// For a process (or its thread) handle: WAIT_OBJECT_0 once it has ended,
// WAIT_TIMEOUT when `milliseconds` pass first. Other handles: WAIT_FAILED.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// STILL_ACTIVE while the process runs, then its exit status (0 for a
// process that OpenProcess opened: only its parent learns its status).
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
DWORD GetProcessId(HANDLE process);

inline constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000;

DWORD GetCurrentProcessId();
// A handle to the running process with this id, to wait on or ask whether it
// still runs (the access asked for is not checked). Null with
// ERROR_INVALID_PARAMETER when no process has the id, ERROR_ACCESS_DENIED
// when it belongs to another user.
HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);

// "open" (or null) of a page (http:, https:, about:, mailto:), a document or
// a program. Above 32 on success; 2 file not found, 3 path not found, 31
// nothing can open it (an unknown verb included).
HINSTANCE ShellExecuteA(HWND window, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR folder,
                        INT show);

// What ShellExecuteExA takes (the members the system fills) and gives back:
// hInstApp the ShellExecuteA answer, hProcess the started program when
// SEE_MASK_NOCLOSEPROCESS asks for it (a recorded start gives a process that
// has already ended). FALSE with the last error when nothing started.
struct SHELLEXECUTEINFOA {
    DWORD cbSize = sizeof(SHELLEXECUTEINFOA);
    ULONG fMask = 0;
    HWND hwnd;
    LPCSTR lpVerb = nullptr;
    LPCSTR lpFile = nullptr;
    LPCSTR lpParameters = nullptr;
    LPCSTR lpDirectory = nullptr;
    int nShow = 0;
    HINSTANCE hInstApp;
    HANDLE hProcess;
};
inline constexpr ULONG SEE_MASK_NOCLOSEPROCESS = 0x00000040;
BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info);

// 0 once the started program has made its first window (it has a window
// slot in the runtime folder) or has ended; WAIT_TIMEOUT when neither came
// within `milliseconds`, which is never taken as more than 30 s, so a peer
// that never shows a window cannot hang its starter. WAIT_FAILED for a
// handle that is no process.
DWORD WaitForInputIdle(HANDLE process, DWORD milliseconds);

inline constexpr uint32_t SE_ERR_FNF = 2;
inline constexpr uint32_t SE_ERR_PNF = 3;
inline constexpr uint32_t SE_ERR_NOASSOC = 31;
