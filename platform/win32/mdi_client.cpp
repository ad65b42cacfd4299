// The MDI client class: activation of its children and what follows when
// the active one goes.
#include <win32/mdi.h>

#include <strings.h>

#include <win32/message.h>

#include "window_private.h"

using layer::detail::FindWindowRecord;
using layer::detail::WindowRecord;

namespace layer::detail {

bool IsMdiClient(const WindowRecord& record)
{
    // Class names are compared without regard to case.
    return strcasecmp(record.state.className.c_str(), WC_MDICLIENT) == 0;
}

// Told to the host each time, also for the child that is active already
// (the user sees it brought to the front).
void ActivateMdiChild(WindowRecord& client, HWND child)
{
    // Stored before the null check, so a null child clears the active child without any event.
    client.state.activeChild = child;
    if (!child) return;
    WindowEvent event = Event(WindowChange::Activated, child);
    // The event names the child as its subject and the client as the other window.
    event.other = client.state.hwnd;
    Notify(event);
}

void MdiChildGone(HWND child, HWND parent)
{
    WindowRecord* client = FindWindowRecord(parent);
    // Only the loss of the active child of an MDI client does anything; an inactive child going
    // leaves activation as it is.
    if (!client || !IsMdiClient(*client) || client->state.activeChild != child) return;
    // A client going down with all its children activates none of them.
    if (client->destroying) {
        client->state.activeChild = HWND();
        return;
    }
    HWND next;
    // The next active child is the last sibling in the client's child list that still has a
    // record; with none left, next stays null.
    for (HWND sibling : client->children)
        if (sibling != child && FindWindowRecord(sibling)) next = sibling;
    // Cleared first, so when next is null no stale handle remains and ActivateMdiChild sends
    // nothing.
    client->state.activeChild = HWND();
    ActivateMdiChild(*client, next);
}

namespace {

void Arrange(WindowRecord& client, const char* how)
{
    // The chosen arrangement is kept on the client and sent to the host as the event text.
    client.state.arrangement = how;
    WindowEvent event = Event(WindowChange::Arranged, client.state.hwnd);
    event.text = how;
    Notify(event);
}

}  // namespace

LRESULT MdiClientProc(WindowRecord& record, UINT message, WPARAM wParam, bool& handled)
{
    // Set to false only for messages not listed, which the caller must then handle itself.
    handled = true;
    // wParam carries a child handle for WM_MDIACTIVATE and WM_MDIDESTROY, and tiling flags for
    // WM_MDITILE.
    HWND child(static_cast<uint32_t>(wParam));
    switch (message) {
        case WM_MDICASCADE:
            Arrange(record, "cascade");
            return TRUE;
        case WM_MDITILE:
            Arrange(record, (wParam & MDITILE_HORIZONTAL) ? "tile horizontal" : "tile vertical");
            return TRUE;
        case WM_MDIICONARRANGE:
            Arrange(record, "arrange icons");
            return 0;
        case WM_MDIACTIVATE:
            // Only a live window whose parent is this client is activated; any other handle is
            // ignored and 0 is still returned.
            if (WindowRecord* c = FindWindowRecord(child); c && c->state.parent == record.state.hwnd)
                ActivateMdiChild(record, child);
            return 0;
        case WM_MDIGETACTIVE:
            return static_cast<LRESULT>(record.state.activeChild.value);
        case WM_MDIDESTROY:
            // The same parent check guards destruction, so a window of another client is never
            // destroyed here.
            if (WindowRecord* c = FindWindowRecord(child); c && c->state.parent == record.state.hwnd)
                DestroyWindow(child);
            return 0;
        default:
            handled = false;
            return 0;
    }
}

}  // namespace layer::detail

namespace {

bool IsOwnMdiClient(HWND parent)
{
    const WindowRecord* client = FindWindowRecord(parent);
    return client && layer::detail::IsMdiClient(*client);
}

// The client's live children, minimized ones only when asked.
UINT CountChildren(HWND parent, bool onlyIconic)
{
    UINT count = 0;
    for (HWND child : layer::ChildWindows(parent)) {
        auto state = layer::GetWindowState(child);
        // Children without a window state are not counted.
        if (state && (!onlyIconic || state->iconic)) ++count;
    }
    return count;
}

}  // namespace

WORD CascadeWindows(HWND parent, UINT, const RECT*, UINT, const HWND*)
{
    if (!IsOwnMdiClient(parent)) return 0;
    SendMessageA(parent, WM_MDICASCADE, 0, 0);
    // The count covers all live children, whatever the arrangement.
    return static_cast<WORD>(CountChildren(parent, false));
}

WORD TileWindows(HWND parent, UINT how, const RECT*, UINT, const HWND*)
{
    if (!IsOwnMdiClient(parent)) return 0;
    SendMessageA(parent, WM_MDITILE, how, 0);
    return static_cast<WORD>(CountChildren(parent, false));
}

UINT ArrangeIconicWindows(HWND parent)
{
    if (!IsOwnMdiClient(parent)) return 0;
    SendMessageA(parent, WM_MDIICONARRANGE, 0, 0);
    // Only minimized children are counted here.
    return CountChildren(parent, true);
}
