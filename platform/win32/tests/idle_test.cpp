// The message loop's idle moments: while nothing is queued, GetMessageA lets
// the host act for the user before it waits.
#include <gtest/gtest.h>

#include <testsupport/temp_env.h>
#include <win32/window_host.h>

namespace {

// Posts one message on the third idle moment, then quits on the next.
class IdleHost : public layer::WindowHost {
public:
    explicit IdleHost(HWND target) : target_(target) { layer::InstallWindowHost(this); }
    ~IdleHost() override { layer::InstallWindowHost(nullptr); }
    void WindowChanged(const layer::WindowEvent&) override {}
    int MessageBox(HWND, std::string_view, std::string_view, UINT) override { return IDOK; }
    bool Idle() override
    {
        ++idles;
        if (idles == 3) PostMessageA(target_, WM_USER + 1, 7, 0);
        if (idles == 4) PostQuitMessage(5);
        return true;
    }
    int idles = 0;

private:
    HWND target_;
};

TEST(GetMessage, AsksTheHostWhileTheQueueIsEmpty)
{
    testsupport::LedgoraEnv env;
    layer::WindowRequest request;
    request.className = "Frame";
    HWND frame = layer::CreateLayerWindow(request);
    IdleHost host(frame);
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 1);
    EXPECT_EQ(host.idles, 3);
    EXPECT_FALSE(GetMessageA(&msg, HWND(), 0, 0));
    EXPECT_EQ(msg.wParam, 5u);
    DestroyWindow(frame);
}

}  // namespace
