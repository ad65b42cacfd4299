// Window placement, repaints and the thread identity of windows.
#include <unistd.h>

#include <win32/error.h>

#include "window_private.h"

using layer::WindowChange;
using layer::detail::Event;
using layer::detail::FindWindowRecord;
using layer::detail::Notify;
using layer::detail::WindowRecord;

// Reads and writes window placement from the record's state, and turns repaint and thread-identity
// questions into host events and process ids. Placement reports the current rectangle as the
// normal position and derives the show command from the visible, iconic and maximized flags.
// Setting a placement stores the rectangle, then applies the command through ShowWindow.
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    if (!record || !placement) {
        SetLastError(record ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const layer::WindowState& s = record->state;
    *placement = WINDOWPLACEMENT{};
    placement->length = sizeof(WINDOWPLACEMENT);
    // Hidden wins over minimized, and minimized over maximized, so a hidden iconic window reads as
    // SW_HIDE.
    placement->showCmd = !s.visible    ? SW_HIDE
                         : s.iconic    ? SW_SHOWMINIMIZED
                         : s.maximized ? SW_SHOWMAXIMIZED
                                       : SW_SHOWNORMAL;
    placement->ptMinPosition = {-1, -1};
    placement->ptMaxPosition = {-1, -1};
    placement->rcNormalPosition = s.rect;
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!placement || placement->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    record->state.rect = placement->rcNormalPosition;
    // The Moved event carries the show command, and ShowWindow then sends its own Shown, Hidden or
    // Minimized event.
    Notify(Event(WindowChange::Moved, hwnd, static_cast<int32_t>(placement->showCmd)));
    ShowWindow(hwnd, static_cast<int>(placement->showCmd));
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT*, const void*, UINT)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    Notify(Event(WindowChange::Updated, hwnd));
    return TRUE;
}

DWORD GetCurrentThreadId()
{
    // The process id doubles as the thread id, so for an own window GetWindowThreadProcessId
    // returns the process id.
    return static_cast<DWORD>(::getpid());
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId)
{
    // Another process's window: the process holding its slot, while the
    // window lives.
    DWORD id = FindWindowRecord(hwnd) ? GetCurrentThreadId()
               : layer::detail::IsForeignHandle(hwnd) && IsWindow(hwnd)
                   ? layer::SlotOwnerProcessId(static_cast<int>(hwnd.value >> 16))
                   : 0;
    if (processId) *processId = id;
    if (id == 0) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return id;
}

BOOL AttachThreadInput(DWORD, DWORD, BOOL)
{
    // Accepted and ignored; always TRUE.
    return TRUE;
}
