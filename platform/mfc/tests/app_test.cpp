// The application object's run: command line, InitInstance, Run and
// ExitInstance, and the last-resort catch that keeps ExitInstance running.
#include <gtest/gtest.h>

#include <signal.h>

#include <stdexcept>

#include <mfc/afx.h>
#include <mfc/stop_request.h>
#include <testsupport/temp_env.h>
#include <win32/command_line.h>

#include <testsupport/script_host.h>
#include <testsupport/text.h>

namespace app_test {

namespace {

using testsupport::ScriptHost;
using testsupport::U8;

// Records what the run hands it, and can be set to choose what InitInstance returns or throws and
// what ExitInstance returns.
class TestApp : public CWinApp {
public:
    enum class Throw { Nothing, Standard, Other };

    explicit TestApp(LPCSTR name = nullptr) : CWinApp(name) {}
    BOOL initResult = FALSE;
    Throw throwInInit = Throw::Nothing;
    bool throwInExit = false;
    int exitValue = 0;
    int exitCalls = 0;
    std::string commandLine;

    BOOL InitInstance() override
    {
        // Read inside InitInstance, so the run must have joined the arguments into m_lpCmdLine
        // before calling it.
        commandLine = m_lpCmdLine;
        if (throwInInit == Throw::Standard) throw std::runtime_error("collector failed");
        if (throwInInit == Throw::Other) throw -1;
        return initResult;
    }
    int ExitInstance() override
    {
        ++exitCalls;
        if (throwInExit) throw std::runtime_error("release failed");
        // An exitValue of zero defers to the value of the base ExitInstance.
        return exitValue ? exitValue : CWinApp::ExitInstance();
    }
};

// argv points into the strings of args, which stays alive until RunWinApp returns.
int RunApp(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return RunWinApp(static_cast<int>(argv.size()), argv.data());
}

TEST(WinApp, JoinsTheArgumentsAndExitsWithExitInstancesValue)
{
    testsupport::LedgoraEnv env;
    ScriptHost host;
    TestApp app;
    app.exitValue = 7;
    // The arguments after the program name are joined with single blanks. A path split at its
    // blank into two arguments therefore comes back whole, and the run ends with ExitInstance's 7.
    EXPECT_EQ(RunApp({"corptaxbridge", "65537,1025,3,Z:\\My", "Files\\out.xml"}), 7);
    EXPECT_EQ(app.commandLine, "65537,1025,3,Z:\\My Files\\out.xml");
    EXPECT_EQ(app.exitCalls, 1);
    EXPECT_FALSE(layer::ApplicationFailed());
    // The program name in the full command line ends with a quote, followed by a blank and the
    // joined arguments.
    EXPECT_NE(std::string(GetCommandLineA()).find("\" 65537,1025,3,Z:\\My Files\\out.xml"),
              std::string::npos);
    EXPECT_STREQ(app.m_pszExeName, "corptaxbridge");
}

TEST(WinApp, WithoutAMainWindowRunEndsAtOnceAndExitInstanceRunsOnce)
{
    testsupport::LedgoraEnv env;
    ScriptHost host;
    TestApp app;
    app.initResult = TRUE;
    // InitInstance succeeds but sets no m_pMainWnd, so Run returns at once and the run ends with
    // 0.
    EXPECT_EQ(RunApp({"prog"}), 0);
    EXPECT_EQ(app.exitCalls, 1);
}

TEST(WinApp, WithAMainWindowRunPumpsUntilQuit)
{
    testsupport::LedgoraEnv env;
    ScriptHost host;
    struct MainApp : TestApp {
        CWnd frame;
        int handled = 0;
        BOOL InitInstance() override
        {
            frame.Create("Frame", "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0);
            frame.MapMessage(WM_USER + 5, [this](WPARAM, LPARAM) -> LRESULT {
                ++handled;
                AfxPostQuitMessage(3);
                return 0;
            });
            m_pMainWnd = &frame;
            // Posted before Run starts, so the message waits in the queue; its handler posts quit
            // with 3, which becomes the run's value.
            frame.PostMessage(WM_USER + 5);
            return TRUE;
        }
    } app;
    EXPECT_EQ(RunApp({"ledgora"}), 3);
    EXPECT_EQ(app.handled, 1);
    EXPECT_EQ(app.exitCalls, 1);
    EXPECT_EQ(AfxGetMainWnd(), &app.frame);
}

// A start that ends after making its main window: the entry destroys a
// window still standing before ExitInstance (its handlers run once), and
// leaves alone one the start already destroyed, whose going cleared
// m_pMainWnd as any main window's going does.
TEST(WinApp, AFailedStartTakesDownAMainWindowStillStanding)
{
    testsupport::LedgoraEnv env;
    ScriptHost host;
    struct WindowApp : TestApp {
        bool destroyInInit = false;
        CWnd window;
        HWND made{};
        int destroyed = 0;
        bool goneAtExit = false;
        bool clearedAtExit = false;
        BOOL InitInstance() override
        {
            window.Create("Frame", "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0);
            window.MapMessage(WM_DESTROY, [this](WPARAM, LPARAM) -> LRESULT {
                ++destroyed;
                return 0;
            });
            made = window.m_hWnd;
            m_pMainWnd = &window;
            if (destroyInInit) window.DestroyWindow();
            return FALSE;
        }
        int ExitInstance() override
        {
            // Taken inside ExitInstance, so these show the state the entry left before calling it.
            goneAtExit = ::IsWindow(made) == FALSE;
            clearedAtExit = m_pMainWnd == nullptr;
            return TestApp::ExitInstance();
        }
    };
    // Both paths must end with exactly one WM_DESTROY, whether InitInstance destroyed the window
    // or the entry did.
    for (bool destroyInInit : {false, true}) {
        SCOPED_TRACE(destroyInInit ? "gone before the start ended" : "left standing");
        WindowApp app;
        app.destroyInInit = destroyInInit;
        EXPECT_EQ(RunApp({"ledgora"}), 0);
        EXPECT_TRUE(app.made);
        EXPECT_EQ(app.destroyed, 1);
        EXPECT_TRUE(app.goneAtExit);
        EXPECT_TRUE(app.clearedAtExit);
        EXPECT_EQ(app.exitCalls, 1);
    }
}

TEST(WinApp, AnExceptionStillLetsExitInstanceRunAndNeverExitsWithZero)
{
    testsupport::LedgoraEnv env;
    ScriptHost host;
    // Both a std::exception and a thrown int are caught; either way ExitInstance runs once, the
    // run ends with 1 and is marked failed.
    for (auto thrown : {TestApp::Throw::Standard, TestApp::Throw::Other}) {
        SCOPED_TRACE(static_cast<int>(thrown));
        TestApp app;
        app.throwInInit = thrown;
        EXPECT_EQ(RunApp({"prog"}), 1);
        EXPECT_EQ(app.exitCalls, 1);
        EXPECT_TRUE(layer::ApplicationFailed());
    }
    TestApp app;
    app.throwInInit = TestApp::Throw::Standard;
    app.exitValue = 4;
    EXPECT_EQ(RunApp({"prog"}), 4) << "ExitInstance's own non-zero value stands";

    TestApp failingExit;
    failingExit.throwInExit = true;
    // An exception from ExitInstance itself is caught as well; ExitInstance is not called a second
    // time and the run ends with 1.
    EXPECT_EQ(RunApp({"prog"}), 1);
    EXPECT_EQ(failingExit.exitCalls, 1);
}

TEST(WinApp, AHostThatCannotBeUsedFailsTheRunButExitInstanceStillRuns)
{
    // The environment's script named a folder: the host answers nothing and
    // says why; the run must end as failed, never with 0.
    testsupport::LedgoraEnv env;
    testsupport::ScopedEnv script("LEDGORA_UI_SCRIPT", env.root().str());
    auto host = ui::ScriptedHost::FromEnvironment();
    // Makes the host built from the environment the one the run talks to, for the rest of the
    // test.
    ui::ScopedHost use(*host);
    TestApp app;
    EXPECT_EQ(RunApp({"prog"}), 1);
    EXPECT_EQ(app.exitCalls, 1);
    EXPECT_TRUE(layer::ApplicationFailed());
}

TEST(WinApp, TheRunCatchesStopSignalsAndANewRunStartsWithoutARequest)
{
    testsupport::LedgoraEnv env;
    ScriptHost host;
    struct SignalledApp : TestApp {
        bool stopSeen = false;
        BOOL InitInstance() override
        {
            // raise runs the handler before it returns, so StopRequested already answers true on
            // the next line.
            raise(SIGHUP);
            stopSeen = layer::StopRequested();
            return FALSE;
        }
    } signalled;
    EXPECT_EQ(RunApp({"prog"}), 0) << "the application decides what a stop means";
    EXPECT_TRUE(signalled.stopSeen);
    EXPECT_EQ(layer::StopSignal(), SIGHUP);

    TestApp next;
    // A new run starts with the request cleared, even though the previous run recorded SIGHUP.
    RunApp({"prog"});
    EXPECT_FALSE(layer::StopRequested());
    // Leave the test program as it was: the handlers of a run stay installed.
    for (int number : {SIGTERM, SIGINT, SIGHUP}) signal(number, SIG_DFL);
}

TEST(WinApp, MessageBoxesCarryTheApplicationsTitle)
{
    testsupport::LedgoraEnv env;
    // The script answers the boxes in order: yes for the first, ok for the second.
    ScriptHost host(u8"answer yes\nanswer ok\n");
    // The string with id 0xE000 becomes the application's name, and so the title of every message
    // box, as the host lines and AfxGetAppName show.
    const layer::StringResource strings[] = {{0xE000, "決算書"}, {61, "保存しますか？"}};
    layer::StringTableRegistration registration(strings);
    struct BoxApp : TestApp {
        int first = 0;
        int second = 0;
        BOOL InitInstance() override
        {
            // A numeric argument is a string table id; 61 gives the question text.
            first = AfxMessageBox(61, MB_YESNO | MB_ICONQUESTION);
            second = AfxMessageBox("終了します。");
            return FALSE;
        }
    } app;
    RunApp({"corptaxbridge"});
    EXPECT_EQ(app.first, IDYES);
    EXPECT_EQ(app.second, IDOK);
    EXPECT_EQ(host.Lines(), (std::vector<std::string>{
                                U8(u8"message \"決算書\" question yesno \"保存しますか？\" -> yes (step 1)"),
                                U8(u8"message \"決算書\" plain ok \"終了します。\" -> ok (step 2)")}));
    EXPECT_STREQ(AfxGetAppName(), "決算書");
    EXPECT_EQ(AfxGetApp(), &app);
}

}  // namespace

}  // namespace app_test
