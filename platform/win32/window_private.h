// What the window, message, channel and control sources of the win32 library
// share: the window records of this process and the calls between them.
#pragma once

#include <vector>

#include <win32/window_channel.h>
#include <win32/window_host.h>

namespace layer::detail {

struct WindowRecord {
    WindowState state;
    WindowHandler* handler = nullptr;
    std::vector<HWND> children;  // own windows whose parent or owner this is, in creation order
    int selectionStart = 0;
    int selectionEnd = 0;
    bool destroying = false;  // DestroyWindow is taking it and its children down
};

// Null unless `hwnd` is a live window of this process.
WindowRecord* FindWindowRecord(HWND hwnd);

// The slot part of a handle, and whether it names a window of another process.
inline int SlotOf(HWND hwnd)
{
    return static_cast<int>(hwnd.value >> 16);
}
bool IsForeignHandle(HWND hwnd);

// Claims a slot (lock file and socket) for this process; 0 when none can be had.
int ClaimSlot();
bool HoldsSlot(int slot);
// False when the runtime folder has changed since the slot was claimed (a
// test that set up fresh folders): the next window then claims a new slot.
bool SlotServesCurrentFolder(int slot);

// An event about `window`; callers fill in what else the change carries.
inline WindowEvent Event(WindowChange change, HWND window, int32_t value = 0)
{
    WindowEvent event;
    event.change = change;
    event.window = window;
    event.value = value;
    return event;
}

// Notifies the installed host; the origin and the calling process come from
// the call being served, when one is.
void Notify(WindowEvent event);
CallOrigin CurrentOrigin();

// Marks the duration of a call another process made, for Notify.
class ServingForeignCall {
public:
    explicit ServingForeignCall(int peerPid);
    ~ServingForeignCall();
    ServingForeignCall(const ServingForeignCall&) = delete;
    ServingForeignCall& operator=(const ServingForeignCall&) = delete;

private:
    int savedPid_;
    bool savedServing_;
};

// Local halves of the calls that may come from another process.
BOOL LocalEnable(WindowRecord& record, BOOL enable);
BOOL LocalShow(WindowRecord& record, int command);
BOOL LocalSetForeground(WindowRecord& record);
BOOL LocalBringToTop(WindowRecord& record);
BOOL LocalUpdate(WindowRecord& record);
HWND LocalSetParent(WindowRecord& record, HWND newParent);
BOOL LocalPost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Serves calls from other processes: waits up to `timeoutMilliseconds`
// (-1 without limit, 0 not at all) for one to arrive or for a wake-up, and
// serves every one that is ready. True when something was served or woken.
bool ServeChannel(int timeoutMilliseconds);
// A monotonic clock in milliseconds, for the bounded waits.
int64_t MonotonicMilliseconds();
// Wakes a ServeChannel that is waiting (a post from another thread).
void WakeChannel();
// The listening sockets and the wake-up descriptor.
std::vector<int> CallDescriptors();

void NotifyParentCommand(const WindowRecord& record, UINT code);

// The MDI client class (mdi_client.cpp).
bool IsMdiClient(const WindowRecord& record);
LRESULT MdiClientProc(WindowRecord& record, UINT message, WPARAM wParam, bool& handled);
// A child of `parent` went: when it was the active MDI child, another one
// becomes active.
void MdiChildGone(HWND child, HWND parent);

}  // namespace layer::detail
