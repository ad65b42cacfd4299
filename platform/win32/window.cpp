// The user32 window calls: each acts on a window of this process directly,
// or travels to the owning process when the window is another's.
#include <algorithm>
#include <cstdio>
#include <optional>

#include <win32/controls.h>
#include <win32/error.h>
#include <win32/module.h>
#include <win32/sjis.h>

#include "window_private.h"

using layer::CallOrigin;
using layer::ChannelOp;
using layer::WindowChange;
using layer::WindowEvent;
using layer::detail::Event;
using layer::detail::FindWindowRecord;
using layer::detail::Notify;
using layer::detail::WindowRecord;

namespace {

// Implements the user32 window calls over this process's window records. A call on an own window
// changes its record, notifies the installed host and sends the matching messages; a call on a
// window in another process's slot goes through the channel, and the host hears of it as a
// ToForeign event. Calls that change state share one path through Change, and yes/no questions
// share one through Query; a handle that is neither own nor foreign gets the invalid-window error.
// One process-wide Focus value holds the focus window, the foreground window and the modifier bits
// that GetKeyState reads and ScopedKeyModifiers sets. A rectangle is kept as given to MoveWindow,
// which for a child is in its parent's client coordinates, and screen positions add the origins of
// the parents.
struct Focus {
    HWND focus;
    HWND foreground;
    int modifiers = 0;  // bit 0 Shift, bit 1 Ctrl, bit 2 Alt
};

Focus& TheFocus()
{
    static Focus focus;
    return focus;
}

// Shared failure for a handle that names no live window: it sets the invalid-window error and
// yields FALSE, which callers returning int or LONG pass on as 0.
BOOL DeadWindow()
{
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
}

// Runs a call in the process that owns `hwnd`; nullopt (the last error set)
// when the owner cannot be reached or has no such window.
std::optional<int32_t> Remote(HWND hwnd, ChannelOp op, uint32_t argument = 0)
{
    layer::ChannelRequest request;
    request.op = op;
    request.window = hwnd.value;
    request.argument = argument;
    auto reply = layer::ChannelCall(request);
    if (!reply) return std::nullopt;
    // A reply can carry both an error and a nonzero result: the error is then left as the last
    // error and the result is still returned. Only an error with result 0 counts as a failure.
    if (reply->error != 0) {
        SetLastError(reply->error);
        if (reply->result == 0) return std::nullopt;
    }
    return reply->result;
}

// Tells the host what this process did to another process's window.
void NotifyForeign(WindowChange change, HWND hwnd, bool succeeded, HWND other = HWND())
{
    WindowEvent event;
    event.change = change;
    event.origin = CallOrigin::ToForeign;
    event.window = hwnd;
    event.other = other;
    event.succeeded = succeeded;
    // A success reports error 0; a failure reports the last error that the failed call left.
    event.error = succeeded ? 0 : GetLastError();
    Notify(event);
}

// What a ShowWindow command does to a window, as the host hears of it
// (for an own window and for another process's alike).
WindowChange ShowChange(int command)
{
    // Any command other than hiding and the three minimizing ones counts as shown, for example
    // SW_RESTORE or SW_SHOWMAXIMIZED.
    switch (command) {
        case SW_HIDE:
            return WindowChange::Hidden;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
            return WindowChange::Minimized;
        default:
            return WindowChange::Shown;
    }
}

// A state change that another process may ask for: applied here for an own
// window, sent to the owner for a foreign one.
template <class Local>
BOOL Change(HWND hwnd, ChannelOp op, uint32_t argument, WindowChange change, Local local)
{
    // For an own window the local half notifies the host itself, so no ToForeign event is sent.
    if (WindowRecord* record = FindWindowRecord(hwnd)) return local(*record);
    if (!hwnd) {
        // No window at all (a caller that gave 0): it fails like a window
        // that has gone, and the host hears of it as of one.
        DeadWindow();
        NotifyForeign(change, hwnd, false);
        return FALSE;
    }
    // A handle in slot 0, or in a slot this process holds, but with no live record names a window
    // that has gone; the host is not told.
    if (!layer::detail::IsForeignHandle(hwnd)) return DeadWindow();
    auto result = Remote(hwnd, op, argument);
    // The host hears of a failure with the error that Remote left, and the owner's result becomes
    // this call's BOOL.
    NotifyForeign(change, hwnd, result.has_value());
    return result ? *result : FALSE;
}

// A question about a window: answered here or by the owner.
BOOL Query(HWND hwnd, ChannelOp op, bool (*local)(const WindowRecord&))
{
    if (WindowRecord* record = FindWindowRecord(hwnd)) return local(*record) ? TRUE : FALSE;
    if (!layer::detail::IsForeignHandle(hwnd)) return DeadWindow();
    auto result = Remote(hwnd, op);
    // A foreign window whose owner cannot be reached reads as FALSE, the same as a false answer.
    return result && *result ? TRUE : FALSE;
}

}  // namespace

namespace layer::detail {

// Returns whether the window was disabled before, so enabling a disabled window returns TRUE. The
// host hears of every call, but WM_ENABLE goes out only when the state really flips.
BOOL LocalEnable(WindowRecord& record, BOOL enable)
{
    BOOL wasDisabled = record.state.enabled ? FALSE : TRUE;
    bool changed = record.state.enabled != (enable != 0);
    record.state.enabled = enable != 0;
    HWND hwnd = record.state.hwnd;
    // A window that is disabled while it has the focus loses the focus here, with no WM_KILLFOCUS.
    if (!record.state.enabled && TheFocus().focus == hwnd) TheFocus().focus = HWND();
    Notify(Event(enable ? WindowChange::Enabled : WindowChange::Disabled, hwnd));
    if (changed) SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// Returns the previous visibility. Minimizing commands set iconic; SW_RESTORE, SW_SHOWNORMAL and
// SW_SHOWMAXIMIZED clear it; other commands such as SW_SHOW leave iconic and maximized as they
// were.
BOOL LocalShow(WindowRecord& record, int command)
{
    BOOL wasVisible = record.state.visible ? TRUE : FALSE;
    WindowChange change = ShowChange(command);
    record.state.visible = change != WindowChange::Hidden;
    if (change == WindowChange::Minimized) record.state.iconic = true;
    if (command == SW_RESTORE || command == SW_SHOWNORMAL || command == SW_SHOWMAXIMIZED)
        record.state.iconic = false;
    if (command == SW_SHOWMAXIMIZED) record.state.maximized = true;
    if (command == SW_RESTORE || command == SW_SHOWNORMAL) record.state.maximized = false;
    HWND hwnd = record.state.hwnd;
    Notify(Event(change, hwnd, command));
    // WM_SHOWWINDOW goes out only when visibility flips: SW_SHOW on a visible window sends
    // nothing, and SW_HIDE on it sends FALSE.
    if ((wasVisible != 0) != record.state.visible)
        SendMessageA(hwnd, WM_SHOWWINDOW, record.state.visible ? TRUE : FALSE, 0);
    return wasVisible;
}

// Only records the foreground window; the focus does not move and no message is sent.
BOOL LocalSetForeground(WindowRecord& record)
{
    TheFocus().foreground = record.state.hwnd;
    Notify(Event(WindowChange::Foreground, record.state.hwnd));
    return TRUE;
}

BOOL LocalBringToTop(WindowRecord& record)
{
    Notify(Event(WindowChange::BroughtToTop, record.state.hwnd));
    return TRUE;
}

BOOL LocalUpdate(WindowRecord& record)
{
    Notify(Event(WindowChange::Updated, record.state.hwnd));
    return TRUE;
}

// Moves the handle from the old parent's children list to the new parent's when those are own
// windows; a foreign or null parent is only recorded. Returns the previous parent, which may be
// null.
HWND LocalSetParent(WindowRecord& record, HWND newParent)
{
    HWND hwnd = record.state.hwnd;
    HWND previous = record.state.parent;
    if (WindowRecord* old = FindWindowRecord(previous)) std::erase(old->children, hwnd);
    record.state.parent = newParent;
    if (WindowRecord* parent = FindWindowRecord(newParent)) parent->children.push_back(hwnd);
    WindowEvent event = Event(WindowChange::Reparented, hwnd);
    event.other = newParent;
    Notify(event);
    return previous;
}

}  // namespace layer::detail

// Unlike the other calls, a missing window here sets no last error. A foreign window is asked of
// its owner, and an owner that cannot be reached reads as no window.
BOOL IsWindow(HWND hwnd)
{
    if (FindWindowRecord(hwnd)) return TRUE;
    if (!layer::detail::IsForeignHandle(hwnd)) return FALSE;
    auto result = Remote(hwnd, ChannelOp::IsWindow);
    return result && *result ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    // Any nonzero enable travels to the owner as 1.
    return Change(hwnd, ChannelOp::Enable, enable ? 1 : 0,
                  enable ? WindowChange::Enabled : WindowChange::Disabled,
                  [enable](WindowRecord& r) { return layer::detail::LocalEnable(r, enable); });
}

BOOL IsWindowEnabled(HWND hwnd)
{
    return Query(hwnd, ChannelOp::IsEnabled, [](const WindowRecord& r) { return r.state.enabled; });
}

BOOL ShowWindow(HWND hwnd, int command)
{
    // The host hears of a foreign show under the same change that ShowChange gives an own window.
    return Change(hwnd, ChannelOp::Show, static_cast<uint32_t>(command), ShowChange(command),
                  [command](WindowRecord& r) { return layer::detail::LocalShow(r, command); });
}

BOOL IsWindowVisible(HWND hwnd)
{
    return Query(hwnd, ChannelOp::IsVisible, [](const WindowRecord& r) { return r.state.visible; });
}

BOOL IsIconic(HWND hwnd)
{
    return Query(hwnd, ChannelOp::IsIconic, [](const WindowRecord& r) { return r.state.iconic; });
}

BOOL SetForegroundWindow(HWND hwnd)
{
    return Change(hwnd, ChannelOp::SetForeground, 0, WindowChange::Foreground,
                  [](WindowRecord& r) { return layer::detail::LocalSetForeground(r); });
}

HWND GetForegroundWindow()
{
    // The stored foreground is returned only while it is still a live own window; foreign windows
    // are never stored here, so they are never returned.
    HWND foreground = TheFocus().foreground;
    return FindWindowRecord(foreground) ? foreground : HWND();
}

HWND GetActiveWindow()
{
    return GetForegroundWindow();
}

BOOL BringWindowToTop(HWND hwnd)
{
    return Change(hwnd, ChannelOp::BringToTop, 0, WindowChange::BroughtToTop,
                  [](WindowRecord& r) { return layer::detail::LocalBringToTop(r); });
}

BOOL UpdateWindow(HWND hwnd)
{
    return Change(hwnd, ChannelOp::Update, 0, WindowChange::Updated,
                  [](WindowRecord& r) { return layer::detail::LocalUpdate(r); });
}

// Only checks that the window exists; nothing is notified.
BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL)
{
    return FindWindowRecord(hwnd) ? TRUE : DeadWindow();
}

HWND SetParent(HWND child, HWND newParent)
{
    if (WindowRecord* record = FindWindowRecord(child)) {
        // The new parent may be a foreign window, which IsWindow asks its owner about; a null
        // parent detaches the window.
        if (newParent && !IsWindow(newParent)) {
            DeadWindow();
            return HWND();
        }
        return layer::detail::LocalSetParent(*record, newParent);
    }
    if (!layer::detail::IsForeignHandle(child)) {
        DeadWindow();
        return HWND();
    }
    auto result = Remote(child, ChannelOp::SetParent, newParent.value);
    NotifyForeign(WindowChange::Reparented, child, result.has_value(), newParent);
    // The previous parent comes back from the owner as a number and is rebuilt as a handle; an
    // owner that cannot be reached gives a null handle.
    return result ? HWND(static_cast<uint32_t>(*result)) : HWND();
}

HWND GetParent(HWND hwnd)
{
    // Returns the recorded parent of an own window, even when that parent is foreign.
    if (WindowRecord* record = FindWindowRecord(hwnd)) return record->state.parent;
    if (!layer::detail::IsForeignHandle(hwnd)) {
        DeadWindow();
        return HWND();
    }
    auto result = Remote(hwnd, ChannelOp::GetParent);
    return result ? HWND(static_cast<uint32_t>(*result)) : HWND();
}

HWND GetWindow(HWND hwnd, UINT relation)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    if (!record) {
        DeadWindow();
        return HWND();
    }
    if (relation == GW_CHILD) {
        auto children = layer::ChildWindows(hwnd);
        return children.empty() ? HWND() : children.front();
    }
    // A window without WS_CHILD keeps its owner in the parent field, so GW_OWNER answers with it;
    // a child window has no owner.
    if (relation == GW_OWNER) return (record->state.style & WS_CHILD) ? HWND() : record->state.parent;
    // Siblings are the live children of the recorded parent, in creation order. A window whose
    // parent is not an own window has none here, so every sibling relation gives null.
    auto siblings = layer::ChildWindows(record->state.parent);
    if (siblings.empty()) return HWND();
    auto at = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (relation) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            // Example: with siblings A, B, C, NEXT of B is C, NEXT of C is null and PREV of A is
            // null.
            return (at == siblings.end() || at + 1 == siblings.end()) ? HWND() : *(at + 1);
        case GW_HWNDPREV:
            return (at == siblings.end() || at == siblings.begin()) ? HWND() : *(at - 1);
        default:
            return HWND();
    }
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text)
{
    if (!FindWindowRecord(hwnd)) {
        if (layer::detail::IsForeignHandle(hwnd)) {
            // A foreign window's text cannot be set from here; it fails with access denied rather
            // than with the invalid-window error.
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        return DeadWindow();
    }
    // The text goes through the window's own WM_SETTEXT, so its handler decides the outcome; a
    // zero reply gives FALSE.
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size)
{
    if (!FindWindowRecord(hwnd)) {
        DeadWindow();
        // The caller's buffer is still left holding an empty string whenever it has room for the
        // NUL.
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    // The size goes to WM_GETTEXT unchanged, and the handler's reply becomes the result.
    return static_cast<int>(
        SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd)
{
    if (!FindWindowRecord(hwnd)) return DeadWindow();
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG GetWindowLongA(HWND hwnd, int index)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    if (!record) return DeadWindow();
    // Only the style, the extended style and the id are kept; any other index fails with invalid
    // parameter and 0.
    switch (index) {
        case GWL_STYLE: {
            // The visible and disabled bits are the window's state, which
            // ShowWindow and EnableWindow change: a style read, changed and
            // written back must not hide or enable the window.
            DWORD style = record->state.style & ~(WS_VISIBLE | WS_DISABLED);
            if (record->state.visible) style |= WS_VISIBLE;
            if (!record->state.enabled) style |= WS_DISABLED;
            return static_cast<LONG>(style);
        }
        case GWL_EXSTYLE:
            return static_cast<LONG>(record->state.exStyle);
        case GWL_ID:
            return record->state.id;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
    }
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    if (!record) return DeadWindow();
    // The previous value is read first, with the visible and disabled bits taken from the state,
    // so it matches what GetWindowLongA would have returned.
    LONG previous = GetWindowLongA(hwnd, index);
    switch (index) {
        case GWL_STYLE:
            record->state.style = static_cast<DWORD>(value);
            // Writing a style also sets the state from its WS_VISIBLE and WS_DISABLED bits,
            // without WM_SHOWWINDOW, WM_ENABLE or the Shown and Enabled events; the host hears of
            // it as one StyleChanged event that carries the new style.
            record->state.visible = (record->state.style & WS_VISIBLE) != 0;
            record->state.enabled = (record->state.style & WS_DISABLED) == 0;
            Notify(Event(WindowChange::StyleChanged, hwnd, value));
            break;
        case GWL_EXSTYLE:
            record->state.exStyle = static_cast<DWORD>(value);
            break;
        case GWL_ID:
            record->state.id = value;
            break;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
    }
    return previous;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    if (!record) return DeadWindow();
    // Width and height become right and bottom: MoveWindow(h, 10, 20, 300, 200) stores {10, 20,
    // 310, 220}. The repaint flag is ignored.
    record->state.rect = {x, y, x + width, y + height};
    Notify(Event(WindowChange::Moved, hwnd));
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int width, int height, UINT flags)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    if (!record) return DeadWindow();
    RECT& r = record->state.rect;
    // A move keeps the current size: {10, 20, 110, 70} moved to (50, 60) becomes {50, 60, 150,
    // 110}. The size step then works from the moved corner.
    if (!(flags & SWP_NOMOVE)) r = {x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
    if (!(flags & SWP_NOSIZE)) r = {r.left, r.top, r.left + width, r.top + height};
    // The host hears of a move only when position or size may have changed.
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        Notify(Event(WindowChange::Moved, hwnd));
    // Showing and hiding go through ShowWindow, so the state, the event and WM_SHOWWINDOW follow
    // as for a direct call. With both flags set, the window ends hidden.
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

namespace {

// Where a window's rectangle starts on the screen: a child window's rectangle
// is kept in its parent's client coordinates (as MoveWindow takes it), so
// the origins of its parents up to the first window that is not a child add
// to it.
POINT ScreenOffsetOfParents(const WindowRecord& record)
{
    POINT offset{0, 0};
    const WindowRecord* window = &record;
    // The walk stops at the first window without WS_CHILD, at a parent that is not an own window,
    // or after 64 steps, which bounds it even if parent links formed a loop.
    for (int depth = 0; depth < 64 && (window->state.style & WS_CHILD) != 0; ++depth) {
        const WindowRecord* parent = FindWindowRecord(window->state.parent);
        if (parent == nullptr) break;
        // Example: a child in a top-level window at (100, 200) gets the offset (100, 200).
        offset.x += parent->state.rect.left;
        offset.y += parent->state.rect.top;
        window = parent;
    }
    return offset;
}

}  // namespace

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    if (!record || !rect) return DeadWindow();
    const POINT offset = ScreenOffsetOfParents(*record);
    const RECT& r = record->state.rect;
    *rect = {r.left + offset.x, r.top + offset.y, r.right + offset.x, r.bottom + offset.y};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    if (!record || !rect) return DeadWindow();
    const RECT& r = record->state.rect;
    *rect = {0, 0, r.right - r.left, r.bottom - r.top};
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    if (!record || !point) return DeadWindow();
    const POINT offset = ScreenOffsetOfParents(*record);
    // Example: a top-level window at (100, 200) turns the screen point (150, 250) into (50, 50).
    point->x -= record->state.rect.left + offset.x;
    point->y -= record->state.rect.top + offset.y;
    return TRUE;
}

HWND SetFocus(HWND hwnd)
{
    Focus& f = TheFocus();
    // A stored focus that has been destroyed counts as none, so WM_KILLFOCUS never goes to a
    // window that has gone.
    HWND previous = FindWindowRecord(f.focus) ? f.focus : HWND();
    // Null is accepted and clears the focus; any handle that is not a live own window fails and
    // leaves the focus as it was.
    if (hwnd && !FindWindowRecord(hwnd)) {
        DeadWindow();
        return HWND();
    }
    if (previous == hwnd) return previous;
    // The new focus is stored before the messages go out, so a handler that asks GetFocus already
    // sees it.
    f.focus = hwnd;
    if (previous) SendMessageA(previous, WM_KILLFOCUS, static_cast<WPARAM>(hwnd.value), 0);
    // The window is looked up again because the WM_KILLFOCUS handler runs first and may have
    // destroyed it.
    if (hwnd && FindWindowRecord(hwnd))
        SendMessageA(hwnd, WM_SETFOCUS, static_cast<WPARAM>(previous.value), 0);
    return previous;
}

HWND GetFocus()
{
    HWND focus = TheFocus().focus;
    return FindWindowRecord(focus) ? focus : HWND();
}

HWND GetDlgItem(HWND dialog, int id)
{
    if (!FindWindowRecord(dialog)) {
        DeadWindow();
        return HWND();
    }
    // Only direct children are searched, and the first match in creation order wins. ChildWindows
    // yields live handles only, so the lookup always finds a record.
    for (HWND child : layer::ChildWindows(dialog))
        if (FindWindowRecord(child)->state.id == id) return child;
    // When no child has the id, the call fails with the invalid-window error and a null handle.
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return HWND();
}

int GetDlgCtrlID(HWND hwnd)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    return record ? record->state.id : DeadWindow();
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextA(item, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
        // As in GetWindowTextA, a failure still empties a buffer that has room.
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(item, buffer, size));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item) return FALSE;
    // The reply is not looked at, so any existing item counts as success.
    SendMessageA(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(SendMessageA(item, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    if (!FindWindowRecord(dialog)) return DeadWindow();
    for (HWND child : layer::ChildWindows(dialog)) {
        int id = FindWindowRecord(child)->state.id;
        // Every child whose id lies in the inclusive range is set: with the range 101 to 103 and
        // checkId 102, 101 and 103 are unchecked and 102 is checked.
        if (id >= firstId && id <= lastId)
            SendMessageA(child, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

SHORT GetKeyState(int virtualKey)
{
    // Only Shift, Control and Alt are tracked; any other key gets bit 0 and always reads as up. A
    // held key returns 0x8000, so the SHORT is negative.
    int bit = virtualKey == VK_SHIFT ? 1 : virtualKey == VK_CONTROL ? 2 : virtualKey == VK_MENU ? 4 : 0;
    return (TheFocus().modifiers & bit) ? static_cast<SHORT>(0x8000) : static_cast<SHORT>(0);
}

BOOL GetCursorPos(POINT* point)
{
    if (!point) return FALSE;
    layer::WindowHost* host = layer::InstalledWindowHost();
    *point = host ? host->CursorPosition() : POINT{};
    return TRUE;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    // Calls from other processes that are already waiting are served first, without any wait,
    // before the host may block on the dialog.
    layer::detail::ServeChannel(0);
    std::string_view body = text ? text : "";
    std::string_view title = caption ? caption : "";
    if (layer::WindowHost* host = layer::InstalledWindowHost())
        return host->MessageBox(owner, body, title, type);
    // Without a host the answer depends on the buttons. The title and text are converted from code
    // page 932 to UTF-8 for standard error.
    int answer = layer::UnansweredMessageBoxResult(type);
    std::fprintf(stderr, "%s: message box without a dialog host (answered %d): %s: %s\n",
                 layer::ProgramName(), answer, layer::Cp932ToUtf8Lossy(title).c_str(),
                 layer::Cp932ToUtf8Lossy(body).c_str());
    return answer;
}

namespace layer {

// Sets the modifier bits for this object's lifetime and saves the previous bits, so nested scopes
// restore each other in turn.
ScopedKeyModifiers::ScopedKeyModifiers(bool shift, bool control, bool alt) : saved_(TheFocus().modifiers)
{
    TheFocus().modifiers = (shift ? 1 : 0) | (control ? 2 : 0) | (alt ? 4 : 0);
}

ScopedKeyModifiers::~ScopedKeyModifiers()
{
    TheFocus().modifiers = saved_;
}

}  // namespace layer
