// The page request (WM_COPYDATA 15) on a real main frame: the service login
// as the user's state asks for it, the page opened with the shell (read back
// from the launch log), the request emptied, and an address from the
// setting opened only when it is a secure web address. Then another process
// of the same user (the bank-statement program's stand-in, started here with
// the frame's window): the frame's private messages that carry pointers
// (3036, 25031, 25033, 25034), put straight into the channel, are refused
// where they arrive and change nothing, while its page request is taken.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <noticedesk/msg_mgr.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/answers.h>
#include <sharedground/task_mgr.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <win32/call_record.h>
#include <win32/window_host.h>

#include "lgr_app.h"
#include "main_frame.h"
#include "page_request.h"
#include "resource.h"
#include "task_tables.h"

extern char** environ;

namespace page_request_test {

namespace {

namespace fs = std::filesystem;
using testsupport::ScopedEnv;

class PageRequest : public ::testing::Test {
protected:
    PageRequest()
    {
        ClTaskMgr::SetTCBGrp(TaskTables());
        frame_ = new ClMainFrame;
        app_.m_pMainWnd = frame_;
        EXPECT_TRUE(frame_->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW));
        layer::WindowRequest request;
        request.className = "Sender";
        sender_ = layer::CreateLayerWindow(request);
        layer::ClearScriptedAnswers();
    }
    ~PageRequest() override
    {
        DestroyWindow(sender_);
        if (app_.m_pMainWnd) app_.m_pMainWnd->DestroyWindow();
        layer::ClearScriptedAnswers();
    }

    // Sends the request and answers what the frame left of it.
    COPYDATASTRUCT Send(HWND sender, DWORD page)
    {
        layer::ClearRecordedCalls();
        ClMsgMgr::SetLastError(0, "test", 0);
        fs::remove(launchLog_);
        COPYDATASTRUCT request{15, page, data_};
        frame_->SendMessage(WM_COPYDATA, static_cast<WPARAM>(sender.value),
                            reinterpret_cast<LPARAM>(&request));
        return request;
    }
    static std::vector<std::string> ServiceCalls()
    {
        std::vector<std::string> calls;
        for (const std::string& call : layer::RecordedCalls())
            if (call.rfind("ClILgrMgr::", 0) == 0) calls.push_back(call);
        return calls;
    }
    // The launch log's text: one line per start.
    std::string Launches() const
    {
        return fs::exists(launchLog_) ? testsupport::ReadFileBytes(launchLog_) : std::string();
    }

    testsupport::LedgoraEnv env_;
    fs::path launchLog_ = env_.root() / "launch.log";
    ScopedEnv launchEnv_{"LEDGORA_LAUNCH_LOG", launchLog_.string()};
    testsupport::ScriptHost host_;
    ClLgrApp app_;
    ClMainFrame* frame_;
    HWND sender_;
    char data_[4] = "abc";
};

TEST_F(PageRequest, LogsInUnlessAuthenticatedThenOpensThePageOfTheNumberInTheSize)
{
    const std::string product = ClSysEnvMgr::GetAppPackageNameVersionLess();
    const std::string page15 = "ShellExecute\topen\thttps://ilgr.zamuro.example/pfinfo/?page=15\t\t\t1\n";
    struct Case {
        const char* name;
        std::vector<int32_t> authenticated, login;
        std::vector<std::string> calls;
        int32_t lastError;
        bool opened;
    } cases[] = {
        {"logged in already",
         {1},
         {},
         {"ClILgrMgr::IsAuthenticated", "ClILgrMgr::SetParentWnd window", "ClILgrMgr::OpenPFInfoURL 15"},
         0,
         true},
        {"login succeeds",
         {0},
         {0},
         {"ClILgrMgr::IsAuthenticated", "ClILgrMgr::SetProgressWindowText " + product,
          "ClILgrMgr::SetParentWnd window", "ClILgrMgr::Login 0", "ClILgrMgr::OpenPFInfoURL 15"},
         0,
         true},
        {"login cancelled",
         {0},
         {1},
         {"ClILgrMgr::IsAuthenticated", "ClILgrMgr::SetProgressWindowText " + product,
          "ClILgrMgr::SetParentWnd window", "ClILgrMgr::Login 0"},
         1,
         false},
        {"login fails",
         {0},
         {-1005},
         {"ClILgrMgr::IsAuthenticated", "ClILgrMgr::SetProgressWindowText " + product,
          "ClILgrMgr::SetParentWnd window", "ClILgrMgr::Login 0"},
         -1005,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer::ScriptAnswers("ClILgrMgr::IsAuthenticated", c.authenticated);
        layer::ScriptAnswers("ClILgrMgr::Login", c.login);
        COPYDATASTRUCT left = Send(sender_, 15);
        EXPECT_EQ(ServiceCalls(), c.calls);
        EXPECT_EQ(layer::LastRecordedError().code, c.lastError);
        EXPECT_EQ(Launches(), c.opened ? page15 : "");
        EXPECT_EQ(left.cbData, 0u);
        EXPECT_EQ(left.lpData, nullptr);
    }
}

TEST_F(PageRequest, WithoutASenderOrAPageNothingOpens)
{
    // No sender window: the request is emptied and nothing else happens.
    COPYDATASTRUCT left = Send(HWND(), 15);
    EXPECT_TRUE(ServiceCalls().empty());
    EXPECT_EQ(Launches(), "");
    EXPECT_EQ(left.cbData, 0u);
    EXPECT_EQ(left.lpData, nullptr);

    // No page: the request is passed on as it came.
    left = Send(sender_, 0);
    EXPECT_TRUE(ServiceCalls().empty());
    EXPECT_EQ(Launches(), "");
    EXPECT_EQ(left.lpData, data_);

    // A disabled frame still takes the request (only the voucher request
    // waits for an enabled frame).
    frame_->EnableWindow(FALSE);
    layer::ScriptAnswers("ClILgrMgr::IsAuthenticated", {1});
    Send(sender_, 7);
    EXPECT_NE(Launches(), "");
    frame_->EnableWindow(TRUE);
}

TEST_F(PageRequest, OnlyASecureWebAddressFromTheSettingOpens)
{
    struct Case {
        const char* setting;
        const char* launched;
    } cases[] = {
        {"HTTPS://pages.example/info?no=", "ShellExecute\topen\tHTTPS://pages.example/info?no=3\t\t\t1\n"},
        {"http://pages.example/info?no=", ""},
        {"file:///home/user/page", ""},
        {"/usr/bin/page-", ""},
        {"https:", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        ScopedEnv address("LEDGORA_ILGR_PAGE_URL", c.setting);
        layer::ScriptAnswers("ClILgrMgr::IsAuthenticated", {1});
        Send(sender_, 3);
        EXPECT_EQ(Launches(), c.launched);
    }
}

TEST_F(PageRequest, PointerMessagesOfAnotherProcessAreRefusedAndItsPageRequestIsTaken)
{
    fs::path script = env_.root() / "pursefeed.txt";
    // 434 is the command of the simple transfer-voucher entry (1, 178).
    testsupport::WriteFileBytes(script,
                                "post 3036 4096 8192\npost 25031 0 0\npost 25033 65586 0\npost 25034 434 0\n"
                                "page 9\n");
    ScopedEnv scriptEnv("LEDGORA_PURSEFEED_SCRIPT", script.string());
    layer::ScriptAnswers("ClILgrMgr::IsAuthenticated", {1});
    const std::string idlePane0 = std::string(frame_->StatusBar().GetPaneText(0));
    const std::string idlePane1 = std::string(frame_->StatusBar().GetPaneText(1));
    layer::ClearRecordedCalls();
    ClMsgMgr::SetLastError(0, "test", 0);

    // The stand-in, named the frame's window (its four bytes, lowest first).
    char handle[9];
    uint32_t value = frame_->m_hWnd.value;
    std::snprintf(handle, sizeof handle, "%02X%02X%02X%02X", value & 0xFF, (value >> 8) & 0xFF,
                  (value >> 16) & 0xFF, value >> 24);
    std::string program = std::string(PURSEFEED_FOLDER) + "/pursefeed";
    std::string argument = std::string("/H") + handle;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t peer = 0;
    ASSERT_EQ(posix_spawn(&peer, program.c_str(), nullptr, nullptr, argv, environ), 0);
    // Its calls arrive while this test serves the frame; the bound only keeps
    // a broken peer from hanging the test.
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 3000 && (ended = waitpid(peer, &status, WNOHANG)) == 0; ++i)
        layer::ServeWindowCalls(20);
    if (ended == 0) {
        kill(peer, SIGKILL);
        waitpid(peer, &status, 0);
        FAIL() << "the stand-in did not end";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    layer::PumpPendingMessages();

    EXPECT_EQ(host_.LinesHolding(u8"refused message with pointers"),
              (std::vector<std::string>{
                  "refused message with pointers 3036", "refused message with pointers 25031",
                  "refused message with pointers 25033", "refused message with pointers 25034"}));
    EXPECT_EQ(frame_->OpenProgressCount(), 0);
    EXPECT_EQ(frame_->ProgressControl(), nullptr);
    EXPECT_EQ(std::string(frame_->StatusBar().GetPaneText(0)), idlePane0);
    EXPECT_EQ(std::string(frame_->StatusBar().GetPaneText(1)), idlePane1);
    EXPECT_EQ(ClTaskMgr::FindTask(1, 178, 0), nullptr);
    EXPECT_EQ(layer::LastRecordedError().code, 0) << "the data bank's account was not touched";
    std::vector<std::string> calls = layer::RecordedCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ClILgrMgr::OpenPFInfoURL 9"), calls.end())
        << "the page request of the same program is taken";
}

}  // namespace

}  // namespace page_request_test
