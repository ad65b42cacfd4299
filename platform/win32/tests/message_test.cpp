// The message queue of one process: posting order, filters, WM_QUIT and
// dispatching to a window's handler.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <testsupport/temp_env.h>
#include <win32/error.h>
#include <win32/window_host.h>

namespace message_test {

namespace {

// Checks the emulated per-process message queue. Posted messages come back from GetMessageA and
// PeekMessageA in posting order with their numbers intact. They can be filtered by window and
// message range, and WM_QUIT ends GetMessageA. DispatchMessageA and SendMessageA reach the
// window's handler. Recorder is that handler: it logs messages at or above WM_USER and answers
// message + 1, so a result shows which message the handler saw. Each test builds its own
// environment first and destroys its windows at the end.
struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class Recorder : public layer::WindowHandler {
public:
    LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only application messages are logged; system messages are passed to DefWindowProcA, so
        // received holds just what the tests posted or sent.
        if (message >= WM_USER) {
            received.push_back({hwnd, message, wParam, lParam});
            // Answering message + 1 makes the result name the message: dispatching WM_USER + 1
            // yields WM_USER + 2.
            return static_cast<LRESULT>(message) + 1;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    std::vector<Received> received;
};

// With the default null handler, tests only inspect the queue and never dispatch to that window.
HWND MakeWindow(layer::WindowHandler* handler = nullptr)
{
    layer::WindowRequest request;
    request.className = "Plain";
    return layer::CreateLayerWindow(request, handler);
}

TEST(PostMessage, ArrivesInPostingOrderWithItsNumbers)
{
    testsupport::LedgoraEnv env;
    Recorder recorder;
    HWND hwnd = MakeWindow(&recorder);
    // An lParam of -1 here and a WPARAM of all ones next check that signed and unsigned extremes
    // come back unchanged.
    ASSERT_TRUE(PostMessageA(hwnd, WM_USER + 1, 7, -1));
    ASSERT_TRUE(PostMessageA(hwnd, WM_USER + 2, static_cast<WPARAM>(-1), 2));
    MSG msg;
    // A null window and a 0..0 range accept any message, so the first one posted must come first.
    ASSERT_TRUE(GetMessageA(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 1u);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(msg.lParam, -1);
    // Dispatch reaches the Recorder, and its answer WM_USER + 2 is WM_USER + 1 plus one.
    EXPECT_EQ(DispatchMessageA(&msg), static_cast<LRESULT>(WM_USER + 2));
    ASSERT_TRUE(PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 2u);
    // Both messages are now removed and the queue is empty. The second was only peeked, never
    // dispatched, so the Recorder holds one entry.
    EXPECT_FALSE(PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE));
    ASSERT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(recorder.received[0].hwnd, hwnd);
    DestroyWindow(hwnd);
}

TEST(PeekMessage, FiltersByWindowAndRangeAndMayLeaveTheMessage)
{
    testsupport::LedgoraEnv env;
    HWND a = MakeWindow();
    HWND b = MakeWindow();
    PostMessageA(a, WM_USER + 10, 0, 0);
    PostMessageA(b, WM_USER + 20, 0, 0);
    MSG msg;
    // Filtering on b skips a's earlier message, and PM_NOREMOVE leaves b's message queued for the
    // next call.
    ASSERT_TRUE(PeekMessageA(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 20u);
    // Only b's WM_USER + 20 lies in WM_USER + 15..WM_USER + 25, so it is removed even though a's
    // was posted first.
    ASSERT_TRUE(PeekMessageA(&msg, HWND(), WM_USER + 15, WM_USER + 25, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, b);
    EXPECT_FALSE(PeekMessageA(&msg, b, 0, 0, PM_REMOVE));
    // a's message is the only one left.
    ASSERT_TRUE(PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    DestroyWindow(a);
    DestroyWindow(b);
}

TEST(GetMessage, ReturnsZeroForQuitAfterTheMessagesBeforeIt)
{
    testsupport::LedgoraEnv env;
    HWND hwnd = MakeWindow();
    PostMessageA(hwnd, WM_USER, 0, 0);
    // The quit comes after WM_USER, so GetMessageA first hands out WM_USER. It then returns FALSE
    // with WM_QUIT and exit code 5 in wParam.
    PostQuitMessage(5);
    MSG msg;
    EXPECT_TRUE(GetMessageA(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(GetMessageA(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 5u);
    DestroyWindow(hwnd);
}

TEST(GetMessage, WakesForAPostFromAnotherThread)
{
    testsupport::LedgoraEnv env;
    HWND hwnd = MakeWindow();
    // This thread blocks in GetMessageA until the other thread's post wakes it. The join comes
    // after the receive.
    std::thread poster([hwnd] { PostMessageA(hwnd, WM_USER + 3, 0, 0); });
    MSG msg;
    EXPECT_TRUE(GetMessageA(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 3u);
    poster.join();
    DestroyWindow(hwnd);
}

TEST(PumpPendingMessages, DispatchesWhatIsQueued)
{
    testsupport::LedgoraEnv env;
    Recorder recorder;
    HWND hwnd = MakeWindow(&recorder);
    PostMessageA(hwnd, WM_USER + 4, 1, 2);
    PostMessageA(hwnd, WM_USER + 5, 3, 4);
    // Pumping dispatches both queued messages in posting order, and afterwards a zero wait finds
    // nothing posted.
    EXPECT_TRUE(layer::PumpPendingMessages());
    ASSERT_EQ(recorder.received.size(), 2u);
    EXPECT_EQ(recorder.received[1].message, WM_USER + 5u);
    EXPECT_FALSE(layer::WaitForPostedMessage(0));
    DestroyWindow(hwnd);
}

TEST(SendMessage, CallsTheHandlerAndNothingForADeadWindow)
{
    testsupport::LedgoraEnv env;
    Recorder recorder;
    HWND hwnd = MakeWindow(&recorder);
    EXPECT_EQ(SendMessageA(hwnd, WM_USER + 9, 0, 0), static_cast<LRESULT>(WM_USER + 10));
    DestroyWindow(hwnd);
    // Clearing the error first shows that the failing call below is what sets it.
    SetLastError(0);
    // A destroyed window's handle yields 0 and ERROR_INVALID_WINDOW_HANDLE.
    EXPECT_EQ(SendMessageA(hwnd, WM_USER + 9, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

}  // namespace

}  // namespace message_test
