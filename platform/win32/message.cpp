// The message queue of this process and its pump: posting, sending,
// getting and dispatching, with other processes' calls served while waiting.
#include <algorithm>
#include <deque>
#include <mutex>

#include <win32/error.h>

#include "window_private.h"

using layer::detail::FindWindowRecord;
using layer::detail::WindowRecord;

namespace {

// Posts may come from a second thread (a splash screen), so the queue alone
// is guarded; everything else belongs to the UI thread.
struct Queue {
    // The mutex guards messages, quit and quitCode together, and every function here that reads or
    // changes them (Enqueue, Take, QueuedCount, PostQuitMessage) holds it for the whole access.
    std::mutex mutex;
    std::deque<MSG> messages;
    // The quit request is kept apart from the deque, so WM_QUIT is never a queue entry. A second
    // PostQuitMessage only overwrites quitCode, so at most one quit is pending.
    bool quit = false;
    int quitCode = 0;
};

Queue& TheQueue()
{
    static Queue queue;
    return queue;
}

void Enqueue(const MSG& msg)
{
    {
        Queue& q = TheQueue();
        std::lock_guard lock(q.mutex);
        q.messages.push_back(msg);
    }
    // The wake is sent after the lock is released, so a pump blocked in ServeChannel returns and
    // looks at the queue again.
    layer::detail::WakeChannel();
}

bool Matches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    if (hwnd && msg.hwnd != hwnd) return false;
    if (filterMin == 0 && filterMax == 0) return true;
    return msg.message >= filterMin && msg.message <= filterMax;
}

// Takes (or copies) the first queued message that matches; WM_QUIT comes
// only when no other matching message waits.
bool Take(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove)
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    // The scan is in posting order and the first match wins, so a filtered take can pass over
    // older entries that do not match, which then stay queued.
    for (auto it = q.messages.begin(); it != q.messages.end(); ++it) {
        if (!Matches(*it, hwnd, filterMin, filterMax)) continue;
        *out = *it;
        // It returns right after erase because erase invalidates the iterator.
        if (remove) q.messages.erase(it);
        return true;
    }
    // A pending quit is reported whatever hwnd and filter range were asked for, but only after
    // every matching queued message is gone.
    if (q.quit) {
        *out = MSG{};
        out->message = WM_QUIT;
        out->wParam = static_cast<WPARAM>(q.quitCode);
        // A peek without removal leaves the quit pending for a later take.
        if (remove) q.quit = false;
        return true;
    }
    return false;
}

layer::WindowEvent PostedEvent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    layer::WindowEvent event =
        layer::detail::Event(layer::WindowChange::Posted, hwnd, static_cast<int32_t>(message));
    // The event narrows wParam to 32 unsigned bits and lParam to 32 signed bits.
    event.wParam = static_cast<uint32_t>(wParam);
    event.lParam = static_cast<int32_t>(lParam);
    return event;
}

LRESULT SendCopyDataAcross(HWND hwnd, WPARAM sender, const COPYDATASTRUCT* data)
{
    // It rejects a null struct, a payload over ChannelMaxCopyData, or a nonzero size with null
    // data. A zero size with null data passes as an empty string_view.
    if (data == nullptr || data->cbData > layer::ChannelMaxCopyData || (data->cbData != 0 && !data->lpData)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    layer::ChannelRequest request;
    request.op = layer::ChannelOp::CopyData;
    request.window = hwnd.value;
    request.argument = data->dwData;
    request.wParam = static_cast<uint32_t>(sender);
    // lParam carries the byte count, and the payload travels as the second argument of
    // ChannelCall.
    request.lParam = static_cast<int32_t>(data->cbData);
    auto reply =
        layer::ChannelCall(request, std::string_view(static_cast<const char*>(data->lpData), data->cbData));
    // No reply returns 0 without setting the last error here.
    if (!reply) return 0;
    if (reply->error != 0) {
        SetLastError(reply->error);
        return 0;
    }
    return reply->result;
}

size_t QueuedCount()
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    // A pending quit counts as one entry, so WaitForPostedMessage and PumpPendingMessages see it
    // as queued work.
    return q.messages.size() + (q.quit ? 1 : 0);
}

}  // namespace

namespace layer::detail {

BOOL LocalPost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null hwnd is allowed as a message for no window; any other hwnd must be a window of this
    // process.
    if (hwnd && !FindWindowRecord(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    Enqueue(msg);
    // The Posted event is sent only for posts made on behalf of a foreign caller; the process's
    // own posts raise none.
    if (CurrentOrigin() == CallOrigin::FromForeign) Notify(PostedEvent(hwnd, message, wParam, lParam));
    return TRUE;
}

}  // namespace layer::detail

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null and local handles stay in this process; only a foreign handle goes over the channel.
    if (!hwnd || FindWindowRecord(hwnd)) return layer::detail::LocalPost(hwnd, message, wParam, lParam);
    if (!layer::detail::IsForeignHandle(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    layer::WindowEvent event = PostedEvent(hwnd, message, wParam, lParam);
    event.origin = layer::CallOrigin::ToForeign;
    BOOL posted = FALSE;
    // A message whose parameters are pointers cannot cross to another process, so it fails with
    // ERROR_ACCESS_DENIED and is never sent.
    if (layer::MessageCarriesPointers(message)) {
        SetLastError(ERROR_ACCESS_DENIED);
    } else {
        layer::ChannelRequest request;
        request.op = layer::ChannelOp::Post;
        request.window = hwnd.value;
        request.argument = message;
        request.wParam = static_cast<uint32_t>(wParam);
        request.lParam = static_cast<int32_t>(lParam);
        posted = layer::ChannelPost(request) ? TRUE : FALSE;
    }
    event.succeeded = posted != FALSE;
    // The error is the ERROR_ACCESS_DENIED set above, or whatever ChannelPost left as the last
    // error.
    event.error = posted ? 0 : GetLastError();
    // The event goes out on success and on failure alike.
    layer::detail::Notify(event);
    return posted;
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    // WM_COPYDATA is the only message that can be sent to a foreign window. Other foreign sends
    // fail with ERROR_ACCESS_DENIED, and unknown handles fail with ERROR_INVALID_WINDOW_HANDLE.
    if (!record && message == WM_COPYDATA && layer::detail::IsForeignHandle(hwnd))
        return SendCopyDataAcross(hwnd, wParam, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    if (!record) {
        SetLastError(layer::detail::IsForeignHandle(hwnd) ? ERROR_ACCESS_DENIED
                                                          : ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Send is synchronous: the handler runs at once, bypassing the queue, and falls back to
    // DefWindowProcA when the window has no handler.
    if (layer::WindowHandler* handler = record->handler)
        return handler->HandleMessage(hwnd, message, wParam, lParam);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    // A null msg returns FALSE, the same answer as a quit.
    if (!msg) return FALSE;
    while (!Take(msg, hwnd, filterMin, filterMax, true)) {
        // Nothing queued: the user (the host) may act now; otherwise wait for
        // other processes' calls, or a post that wakes the wait.
        layer::WindowHost* host = layer::InstalledWindowHost();
        // Idle returning true sends the loop back to check the queue without blocking; otherwise
        // ServeChannel(-1) waits with no timeout.
        if (host && host->Idle()) continue;
        layer::detail::ServeChannel(-1);
    }
    // On WM_QUIT the result is FALSE and msg->wParam holds the exit code.
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg) return FALSE;
    // Pending channel calls are served first, with no wait, so posts they make are visible to this
    // peek.
    layer::detail::ServeChannel(0);
    return Take(msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG*)
{
    // No translation is done, so no character messages are ever generated.
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* msg)
{
    // Messages with no window, WM_QUIT among them, are not dispatched and yield 0.
    if (!msg || !msg->hwnd) return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode)
{
    {
        Queue& q = TheQueue();
        std::lock_guard lock(q.mutex);
        q.quit = true;
        q.quitCode = exitCode;
    }
    layer::detail::WakeChannel();
}

namespace layer {

bool PumpPendingMessages()
{
    bool done = detail::ServeChannel(0);
    // Only what is queued now: a handler that posts again is served next time.
    for (size_t pending = QueuedCount(); pending > 0; --pending) {
        MSG msg;
        // The queue can run dry early if a handler pumps it itself.
        if (!Take(&msg, HWND(), 0, 0, true)) break;
        if (msg.message == WM_QUIT) {
            // The quit was removed by Take, so it is posted again for the main loop's GetMessageA
            // to see, and dispatching stops.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        DispatchMessageA(&msg);
        done = true;
    }
    return done;
}

bool ServeWindowCalls(int timeoutMilliseconds)
{
    return detail::ServeChannel(timeoutMilliseconds);
}

std::vector<int> WindowCallDescriptors()
{
    return detail::CallDescriptors();
}

bool WaitForPostedMessage(int timeoutMilliseconds)
{
    // A negative timeout gives no deadline, because the check below then leaves wait at -1.
    int64_t deadline = detail::MonotonicMilliseconds() + std::max(0, timeoutMilliseconds);
    for (;;) {
        if (QueuedCount() > 0) return true;
        int wait = -1;
        if (timeoutMilliseconds >= 0) {
            int64_t left = deadline - detail::MonotonicMilliseconds();
            if (left <= 0) return false;
            // For example, with a timeout of 50 and 30 ms already spent, the next wait is 20.
            wait = static_cast<int>(left);
        }
        // It loops because ServeChannel can return after serving another process's call without
        // any post arriving.
        detail::ServeChannel(wait);
    }
}

}  // namespace layer
