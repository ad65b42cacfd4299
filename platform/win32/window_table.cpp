// The window records of this process: handle allocation, creation and
// destruction, state copies for hosts, and the host hook.
#include <strings.h>

#include <array>
#include <map>
#include <memory>

#include <win32/controls.h>
#include <win32/error.h>
#include <win32/mdi.h>

#include "window_private.h"

namespace layer {
namespace detail {
namespace {

// Keeps this process's windows in one map from handle value to an owned record, and hands out
// handles as a slot in the high 16 bits and an index in the low 16. A record enters the map before
// WM_CREATE and leaves it only at the end of DestroyWindow, so handlers can look their window up
// throughout. Notify passes each event to the installed host; while a ServingForeignCall is alive,
// it marks local events as coming from the calling process. The remaining functions give hosts
// copies of state and words for incoming changes.
std::map<uint32_t, std::unique_ptr<WindowRecord>>& Windows()
{
    static std::map<uint32_t, std::unique_ptr<WindowRecord>> windows;
    return windows;
}

// Indexes of the slot being filled; a process that uses up 65535 indexes
// claims another slot, so no handle is ever given out twice. Slot 0 stands
// for "no slot could be claimed": such windows work inside the process but
// no other process can reach them.
struct Allocator {
    int slot = -1;
    uint32_t nextIndex = 1;
};

Allocator& TheAllocator()
{
    static Allocator allocator;
    return allocator;
}

HWND AllocateHandle()
{
    Allocator& a = TheAllocator();
    // A slot is claimed at first use, after index 0xFFFF, or when the runtime folder has changed.
    // Slot 0 is never left, so at those points allocation fails with a null handle.
    if (a.slot < 0 || a.nextIndex > 0xFFFF || !SlotServesCurrentFolder(a.slot)) {
        if (a.slot == 0) return HWND();
        a.slot = ClaimSlot();
        a.nextIndex = 1;
    }
    // Example: slot 3 with next index 5 gives 0x00030005. Indexes start at 1, so even slot 0 never
    // yields the null handle.
    return HWND(static_cast<uint32_t>((a.slot << 16) | a.nextIndex++));
}

struct CallContext {
    bool serving = false;
    int peerPid = 0;
};

CallContext& Context()
{
    static CallContext context;
    return context;
}

WindowHost*& Host()
{
    static WindowHost* host = nullptr;
    return host;
}

constexpr std::array<const char*, 8> BuiltInClasses = {
    WC_BUTTON, WC_EDIT, WC_STATIC, WC_DIALOG, PROGRESS_CLASS, WC_LISTVIEW, TOOLTIPS_CLASS, WC_MDICLIENT};

// Built-in class names are matched without regard to case and stored in their constant's spelling;
// other names are kept as given.
std::string CanonicalClass(const std::string& name)
{
    for (const char* builtIn : BuiltInClasses)
        if (strcasecmp(name.c_str(), builtIn) == 0) return builtIn;
    return name;
}

}  // namespace

WindowRecord* FindWindowRecord(HWND hwnd)
{
    if (!hwnd) return nullptr;
    auto& windows = Windows();
    auto found = windows.find(hwnd.value);
    if (found == windows.end()) return nullptr;
    return found->second.get();
}

bool IsForeignHandle(HWND hwnd)
{
    int slot = SlotOf(hwnd);
    // Slot 0 is never foreign, so its windows are reached only inside this process.
    return slot != 0 && !HoldsSlot(slot);
}

void Notify(WindowEvent event)
{
    CallContext& context = Context();
    // Only Local events are relabeled; a ToForeign event made while serving keeps its origin.
    if (context.serving && event.origin == CallOrigin::Local) {
        event.origin = CallOrigin::FromForeign;
        event.peerPid = context.peerPid;
    }
    if (WindowHost* host = Host()) host->WindowChanged(event);
}

CallOrigin CurrentOrigin()
{
    return Context().serving ? CallOrigin::FromForeign : CallOrigin::Local;
}

// The previous context is saved, so a call served inside another served call restores the outer
// caller's pid on exit.
ServingForeignCall::ServingForeignCall(int peerPid)
    : savedPid_(Context().peerPid), savedServing_(Context().serving)
{
    Context().serving = true;
    Context().peerPid = peerPid;
}

ServingForeignCall::~ServingForeignCall()
{
    Context().serving = savedServing_;
    Context().peerPid = savedPid_;
}

}  // namespace detail

using detail::FindWindowRecord;
using detail::WindowRecord;

void InstallWindowHost(WindowHost* host)
{
    detail::Host() = host;
}

WindowHost* InstalledWindowHost()
{
    return detail::Host();
}

std::string StateChangeWord(WindowChange change)
{
    switch (change) {
        case WindowChange::Enabled:
            return "enabled";
        case WindowChange::Disabled:
            return "disabled";
        case WindowChange::Foreground:
            return "foreground";
        case WindowChange::Shown:
            return "shown";
        case WindowChange::Hidden:
            return "hidden";
        case WindowChange::Minimized:
            return "minimized";
        default:
            return {};
    }
}

std::string IncomingChangeWords(const WindowEvent& e)
{
    if (e.origin != CallOrigin::FromForeign) return {};
    switch (e.change) {
        case WindowChange::Reparented:
            return "parent " + std::to_string(e.other.value);
        case WindowChange::Posted:
            // Example: posted message 16 with wParam 0 and lParam 0 reads "message 16 0 0".
            return "message " + std::to_string(static_cast<uint32_t>(e.value)) + " " +
                   std::to_string(e.wParam) + " " + std::to_string(e.lParam);
        case WindowChange::Refused:
            return "refused " + std::to_string(e.value);
        default:
            return StateChangeWord(e.change);
    }
}

int UnansweredMessageBoxResult(UINT type)
{
    switch (type & MB_TYPEMASK) {
        case MB_YESNO:
            return IDNO;
        case MB_OK:
            return IDOK;
        default:
            return IDCANCEL;
    }
}

HWND CreateLayerWindow(const WindowRequest& request, WindowHandler* handler)
{
    HWND hwnd = detail::AllocateHandle();
    // A null handle means slot 0 was in use and could not be renewed; it is reported as out of
    // memory.
    if (!hwnd) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return HWND();
    }
    auto record = std::make_unique<WindowRecord>();
    WindowState& s = record->state;
    s.hwnd = hwnd;
    s.className = detail::CanonicalClass(request.className);
    s.text = request.text;
    s.style = request.style;
    s.exStyle = request.exStyle;
    s.id = request.id;
    s.parent = request.parent;
    s.enabled = (request.style & WS_DISABLED) == 0;
    s.visible = (request.style & WS_VISIBLE) != 0;
    s.rect = request.rect;
    s.image = request.image;
    record->handler = handler;
    // The record is in the map before WM_CREATE, so the handler can find its own window. Only an
    // own parent gets the handle in its children list.
    detail::Windows()[hwnd.value] = std::move(record);
    if (WindowRecord* parent = FindWindowRecord(request.parent)) parent->children.push_back(hwnd);

    WindowEvent created = detail::Event(WindowChange::Created, hwnd);
    created.text = request.text;
    detail::Notify(created);
    CREATESTRUCTA create;
    create.hMenu = HMENU(static_cast<uint32_t>(request.id));
    create.hwndParent = request.parent;
    create.x = request.rect.left;
    create.y = request.rect.top;
    create.cx = request.rect.right - request.rect.left;
    create.cy = request.rect.bottom - request.rect.top;
    create.style = static_cast<LONG>(request.style);
    // The name and class point into the request and stay valid only for the WM_CREATE call; the
    // class is the caller's spelling, not the canonical one.
    create.lpszName = request.text.c_str();
    create.lpszClass = request.className.c_str();
    create.dwExStyle = request.exStyle;
    // A handler answering -1 refuses creation; the window then goes through DestroyWindow, so
    // WM_DESTROY and WM_NCDESTROY are still sent.
    if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(hwnd);
        SetLastError(ERROR_INVALID_PARAMETER);
        return HWND();
    }
    return hwnd;
}

void SetWindowHandler(HWND hwnd, WindowHandler* handler)
{
    if (WindowRecord* record = FindWindowRecord(hwnd)) record->handler = handler;
}

WindowHandler* GetWindowHandler(HWND hwnd)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    return record ? record->handler : nullptr;
}

bool IsOwnWindow(HWND hwnd)
{
    return FindWindowRecord(hwnd) != nullptr;
}

std::optional<WindowState> GetWindowState(HWND hwnd)
{
    if (WindowRecord* record = FindWindowRecord(hwnd)) return record->state;
    return std::nullopt;
}

std::vector<HWND> ChildWindows(HWND parent)
{
    WindowRecord* record = FindWindowRecord(parent);
    if (!record) return {};
    std::vector<HWND> live;
    for (HWND child : record->children)
        if (FindWindowRecord(child)) live.push_back(child);
    return live;
}

std::string WindowClass(HWND hwnd)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    return record ? record->state.className : std::string();
}

}  // namespace layer

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE, LPVOID)
{
    layer::WindowRequest request;
    request.className = className ? className : "";
    request.text = windowName ? windowName : "";
    request.style = style;
    request.exStyle = exStyle;
    // Only a child window takes the menu argument as its id; a top-level window gets 0.
    request.id = (style & WS_CHILD) ? static_cast<int>(menuOrId.value) : 0;
    request.parent = parent;
    request.rect = {x, y, x + width, y + height};
    // A foreign parent is accepted and recorded, but it joins no children list.
    if (parent && !IsWindow(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return HWND();
    }
    return layer::CreateLayerWindow(request);
}

BOOL DestroyWindow(HWND hwnd)
{
    using layer::detail::FindWindowRecord;
    layer::detail::WindowRecord* record = FindWindowRecord(hwnd);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    record->destroying = true;
    // WM_DESTROY reaches the window before its children are destroyed, and the children go in
    // creation order.
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    for (HWND child : layer::ChildWindows(hwnd)) DestroyWindow(child);
    // The window is looked up again after each message, since a handler may already have destroyed
    // it; that still counts as success.
    record = FindWindowRecord(hwnd);
    if (!record) return TRUE;
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    record = FindWindowRecord(hwnd);
    if (!record) return TRUE;
    // The focus is dropped through SetFocus, so the window still gets WM_KILLFOCUS while it is in
    // the map.
    if (GetFocus() == hwnd) SetFocus(HWND());
    layer::detail::Notify(layer::detail::Event(layer::WindowChange::Destroyed, hwnd));
    HWND parent = record->state.parent;
    if (layer::detail::WindowRecord* parentRecord = FindWindowRecord(parent))
        std::erase(parentRecord->children, hwnd);
    // Erasing frees the record, which is why the parent was copied out first; MdiChildGone runs
    // afterwards, when the child is no longer live.
    layer::detail::Windows().erase(hwnd.value);
    layer::detail::MdiChildGone(hwnd, parent);
    return TRUE;
}
