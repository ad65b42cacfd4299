// What the other stand-in libraries (the MFC classes, the dialog hosts, the
// peers) need of the window layer: the host hook that records and answers,
// window records with their handlers, control contents, key modifiers and
// the pump. The system's own code never includes this.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <win32/window.h>

namespace layer {

enum class WindowChange {
    Created,
    Destroyed,
    Enabled,
    Disabled,
    Shown,
    Hidden,
    Minimized,
    Foreground,
    BroughtToTop,
    Updated,
    Reparented,
    TextChanged,
    CheckChanged,
    ProgressRange,
    ProgressPosition,
    ProgressStep,
    TooltipText,
    Posted,        // a message from another process joined the queue
    Refused,       // a call from another process was dropped (value: the reason)
    Moved,         // the window's rectangle or placement changed
    Activated,     // an MDI child became the active one of its client (window: the child)
    MenuChanged,   // the window's menu was set, or an item of it changed state
    StyleChanged,  // the window's style bits changed (value: the new style)
    Arranged,      // an MDI client arranged its children (text: "cascade", "tile horizontal", ...)
};

// Where the call that changed the window came from.
enum class CallOrigin {
    Local,        // this process, on its own window
    ToForeign,    // this process, on another process's window
    FromForeign,  // another process, on a window of this process
};

// Reasons of a refused call.
inline constexpr int RefusedOtherUser = 1;
inline constexpr int RefusedPrivateMessage = 2;
inline constexpr int RefusedMalformed = 3;

struct WindowEvent {
    WindowChange change = WindowChange::Created;
    CallOrigin origin = CallOrigin::Local;
    HWND window;
    HWND other;         // Reparented: the new parent; TooltipText: the tool
    int32_t value = 0;  // position, check, step, message id, refusal reason
    int32_t low = 0;    // ProgressRange
    int32_t high = 0;
    uint32_t wParam = 0;  // Posted
    int32_t lParam = 0;
    std::string text;       // TextChanged, TooltipText (CP932)
    int peerPid = 0;        // FromForeign, Refused: the calling process
    bool succeeded = true;  // ToForeign: the owner's answer
    DWORD error = 0;
};

// A change of a window's state in the words the peers and transcripts use:
// "enabled", "disabled", "foreground", "shown", "hidden", "minimized"; empty
// for other changes.
std::string StateChangeWord(WindowChange change);

// What another process did to a window of this process, in the words the
// peers print: "enabled", "disabled", "foreground", "shown", "hidden",
// "minimized", "parent H", "message M W L" (W unsigned, L signed, 32 bits),
// "refused N"; empty for other events.
std::string IncomingChangeWords(const WindowEvent& event);

// The dialog host as the window layer sees it. One host per process; without
// one, message boxes get their unanswered result and a line on stderr.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void WindowChanged(const WindowEvent& event) = 0;
    // `text` and `caption` are CP932; the answer is an IDxxx value.
    virtual int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) = 0;
    virtual POINT CursorPosition() { return {}; }
    // The message queue is empty and the program waits for input (its
    // message loop): the host may act for the user now. True when it did
    // something (the loop looks at the queue again), false to let the
    // program wait for other processes' calls.
    virtual bool Idle() { return false; }
};

void InstallWindowHost(WindowHost* host);
WindowHost* InstalledWindowHost();

// IDCANCEL when the box has a cancel button, IDNO for Yes/No, else IDOK.
int UnansweredMessageBoxResult(UINT type);

// Receives the messages of a window in place of its class's default
// handling; it calls DefWindowProcA for what it does not handle itself.
class WindowHandler {
public:
    virtual ~WindowHandler() = default;
    virtual LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

struct WindowRequest {
    std::string className;  // a built-in class (controls.h) or any other name
    std::string text;       // CP932
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    HWND parent;  // parent or owner; may belong to another process
    RECT rect;
    std::string image;  // a picture the window shows (WindowState::image)
};

// Null when the window cannot be made (no index left and no slot to claim).
// The handler receives WM_CREATE; it may be set later instead.
HWND CreateLayerWindow(const WindowRequest& request, WindowHandler* handler = nullptr);
void SetWindowHandler(HWND hwnd, WindowHandler* handler);
WindowHandler* GetWindowHandler(HWND hwnd);

// True for a live window of this process.
bool IsOwnWindow(HWND hwnd);

struct ListRow {
    std::vector<std::string> cells;
    bool checked = false;
};

struct ListColumn {
    std::string heading;
    int width = 0;
    int format = 0;
};

// A copy of a window's state, for hosts and tests.
struct WindowState {
    HWND hwnd;
    std::string className;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    HWND parent;
    bool enabled = true;
    bool visible = false;
    bool iconic = false;
    bool maximized = false;
    RECT rect;
    UINT check = 0;
    int textLimit = 0;  // 0: the default limit
    int rangeLow = 0;
    int rangeHigh = 100;
    int position = 0;
    int step = 10;
    DWORD listExStyle = 0;
    std::vector<ListColumn> columns;
    std::vector<ListRow> rows;
    std::vector<std::pair<HWND, std::string>> tools;  // tooltip texts per tool window
    HMENU menu;                                       // the menu bar of a frame window
    HWND activeChild;                                 // an MDI client: its active child window
    // An MDI client: the last arrangement asked of it ("cascade", "tile
    // horizontal", "tile vertical", "arrange icons"), empty before any; a
    // host lays the children out by it.
    std::string arrangement;
    std::string image;  // a picture the window shows (a Windows path), e.g. a splash bitmap
    HICON icon;         // a static's standard icon (STM_SETICON); null: none
    // Colours the program chose for a control (absent: the host's own).
    std::optional<COLORREF> textColor;
    std::optional<COLORREF> backColor;
    std::optional<COLORREF> frameColor;
};

std::optional<WindowState> GetWindowState(HWND hwnd);
// Children of a window of this process, in creation order.
std::vector<HWND> ChildWindows(HWND parent);
// The class name in canonical case for a built-in class, else as given.
std::string WindowClass(HWND hwnd);

// List-view contents (SysListView32).
int ListInsertColumn(HWND list, int index, std::string_view heading, int format, int width);
int ListInsertRow(HWND list, int index, std::string_view text);
bool ListSetCell(HWND list, int row, int column, std::string_view text);
std::string ListCell(HWND list, int row, int column);
bool ListSetCheck(HWND list, int row, bool checked);
bool ListGetCheck(HWND list, int row);
int ListRowCount(HWND list);
bool ListDeleteAllRows(HWND list);
DWORD ListSetExStyle(HWND list, DWORD mask, DWORD style);
DWORD ListGetExStyle(HWND list);

// The colours a control is drawn in, kept for the host that draws it; an
// absent colour leaves the one set before. False for no window of this
// process.
bool SetControlColors(HWND control, std::optional<COLORREF> text, std::optional<COLORREF> back,
                      std::optional<COLORREF> frame);
// The picture a control shows (WindowState::image), e.g. a bitmap of the
// program's resources on a button; empty shows none. False for no window of
// this process.
bool SetWindowImage(HWND control, std::string image);

// Tooltip texts (tooltips_class32) per tool window.
bool TooltipSetText(HWND tooltip, HWND tool, std::string_view text);
std::optional<std::string> TooltipText(HWND tooltip, HWND tool);
int TooltipCount(HWND tooltip);

// Modifiers held during one scripted key event (GetKeyState answers them).
class ScopedKeyModifiers {
public:
    ScopedKeyModifiers(bool shift, bool control, bool alt);
    ~ScopedKeyModifiers();
    ScopedKeyModifiers(const ScopedKeyModifiers&) = delete;
    ScopedKeyModifiers& operator=(const ScopedKeyModifiers&) = delete;

private:
    int saved_;
};

// Dispatches every queued posted message and serves the calls other
// processes have sent, without waiting. Returns whether anything was done.
bool PumpPendingMessages();

// Serves other processes' calls that arrive within the time (-1: waits for
// the first); true when one was served.
bool ServeWindowCalls(int timeoutMilliseconds);

// Serves other processes' calls until a posted message is queued or the time
// is up (-1: no limit). True when a message is waiting.
bool WaitForPostedMessage(int timeoutMilliseconds);

// The descriptors that become readable when another process calls or a
// message is posted: a host with an event loop of its own watches them and
// pumps (PumpPendingMessages) when one is ready.
std::vector<int> WindowCallDescriptors();

}  // namespace layer
