// Frame windows and the dialog host's frame: creation from resources, MDI
// children, command routing with update states, the frame deleting itself,
// run-time classes, and the scripted host's frame steps.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <mfc/afx.h>
#include <mfc/bars.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/accelerator.h>
#include <win32/menu.h>

namespace frame_test {

namespace {

using testsupport::ScriptHost;
using testsupport::U8;

// Handled command ids in the order they ran; shared by the frame, child and app handlers and
// cleared by the fixture.
std::vector<int>& Commands()
{
    static std::vector<int> commands;
    return commands;
}

class TestChild : public CMDIChildWnd {
public:
    // Registers the class as creatable under "TestChild", so CreateNewChild can build it and
    // FromName finds it.
    static CRuntimeClass* GetThisClass()
    {
        return layer::CreatableClass<TestChild, CMDIChildWnd>("TestChild");
    }
    CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }
    TestChild()
    {
        MapCommand(502, [] { Commands().push_back(502); });
    }
    int OnCreate(LPCREATESTRUCT create) override
    {
        // -1 from the base aborts creation before the static is made; a failed static also makes
        // the child fail.
        if (CMDIChildWnd::OnCreate(create) == -1) return -1;
        return text_.Create("子の窓", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), this, 5) ? 0 : -1;
    }

private:
    CStatic text_;
};

// 501 has a handler, but its update handler disables it, so commands for 501 are dropped and its
// menu item is greyed.
class TestFrame : public CMDIFrameWnd {
public:
    TestFrame()
    {
        MapCommand(500, [] { Commands().push_back(500); });
        MapCommand(501, [] { Commands().push_back(501); });
        MapUpdateCommandUI(501, [](CCmdUI* command) { command->Enable(FALSE); });
    }
};

// The application is the last stop of the command route, so 503 only runs there.
class TestApp : public CWinApp {
public:
    TestApp()
    {
        MapCommand(503, [] { Commands().push_back(503); });
    }
};

// Id 700 names the string, menu, accelerators and toolbar. Only the part before the newline shows
// as the frame's title.
const layer::StringResource kStrings[] = {{700, "テスト\nタイトル"}};
const layer::MenuResourceItem kFile[] = {
    {"実行\tCtrl+R", 500}, {"使えない", 501}, {"子の命令", 502}, {"アプリの命令", 503}};
const layer::MenuResourceItem kBar[] = {{"ファイル(&F)", 0, 0, kFile}};
const layer::MenuResource kMenus[] = {{700, kBar}};
// Ctrl+R sends 500, which is how the script's key step adds a second 500.
const ACCEL kKeys[] = {{FVIRTKEY | FCONTROL, 'R', 500}};
const layer::AcceleratorResource kAccelerators[] = {{700, kKeys}};

class Frames : public ::testing::Test {
protected:
    // Tables are registered before LoadFrame needs them, and Commands is cleared so each test sees
    // only its own commands.
    Frames() : strings_(kStrings)
    {
        layer::RegisterMenuTable(kMenus);
        layer::RegisterAcceleratorTable(kAccelerators);
        Commands().clear();
    }
    ~Frames() override
    {
        // The body runs before the members go, so a still-open main window is destroyed while the
        // app and tables exist.
        if (app_.m_pMainWnd) app_.m_pMainWnd->DestroyWindow();
        layer::UnregisterAcceleratorTable(kAccelerators);
        layer::UnregisterMenuTable(kMenus);
    }
    // Heap-allocated because the frame deletes itself with its window; m_pMainWnd is set before
    // LoadFrame so the app knows its main window.
    TestFrame* MakeFrame()
    {
        auto* frame = new TestFrame;
        app_.m_pMainWnd = frame;
        EXPECT_TRUE(frame->LoadFrame(700));
        return frame;
    }

    testsupport::LedgoraEnv env_;
    layer::StringTableRegistration strings_;
    TestApp app_;
};

TEST_F(Frames, LoadFrameMakesTheFrameWithClientMenuTitleAndAChild)
{
    ScriptHost host;
    TestFrame* frame = MakeFrame();
    HWND client = ::GetWindow(frame->m_hWnd, GW_CHILD);
    EXPECT_EQ(layer::WindowClass(client), "MDIClient");
    EXPECT_EQ(frame->m_hWndMDIClient, client);
    EXPECT_TRUE(::GetMenu(frame->m_hWnd));
    EXPECT_EQ(host.Lines().back(), U8(u8"frame \"テスト\" opened"));

    CMDIChildWnd* child = frame->CreateNewChild(TestChild::GetThisClass(), 700);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(frame->MDIGetActive(), child);
    EXPECT_EQ(::GetParent(child->m_hWnd), client);
    EXPECT_EQ(host.LinesHolding(u8"child TestChild").front(), U8(u8"child TestChild \"テスト\" opened"));
    EXPECT_EQ(host.LinesHolding(u8"  static 5").front(), U8(u8"  static 5 \"子の窓\""));
    EXPECT_EQ(CRuntimeClass::FromName("TestChild"), TestChild::GetThisClass());
    EXPECT_TRUE(TestChild::GetThisClass()->IsDerivedFrom(CMDIChildWnd::GetThisClass()));
    EXPECT_FALSE(TestChild::GetThisClass()->IsDerivedFrom(CMDIFrameWnd::GetThisClass()));
}

TEST_F(Frames, CommandsGoToTheChildTheFrameThenTheAppUnlessDisabled)
{
    ScriptHost host;
    TestFrame* frame = MakeFrame();
    frame->CreateNewChild(TestChild::GetThisClass(), 700);
    // The route tries the active child, then the frame, then the app. Each id runs once at the
    // first stop that handles it, and the disabled 501 runs nowhere.
    for (int id : {500, 501, 502, 503}) frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    EXPECT_EQ(Commands(), (std::vector<int>{500, 502, 503}));  // 501 is disabled
    // Applies the update handlers to the menu, which greys 501.
    frame->UpdateMenuStates();
    EXPECT_EQ(::GetMenuState(::GetMenu(frame->m_hWnd), 501, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
}

TEST_F(Frames, TheMainFrameGoesWithItsWindowAndEndsTheLoop)
{
    ScriptHost host;
    TestFrame* frame = MakeFrame();
    HWND hwnd = frame->m_hWnd;
    // The frame is deleted here, so only the saved handle is used afterwards. Destroying the main
    // window clears m_pMainWnd and ends the message loop, so GetMessageA returns false.
    frame->DestroyWindow();
    EXPECT_EQ(app_.m_pMainWnd, nullptr);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(host.Lines().back(), "frame closed");
    MSG msg;
    EXPECT_FALSE(::GetMessageA(&msg, HWND(), 0, 0));
}

TEST_F(Frames, TheScriptPicksCommandsPressesKeysAndClosesAnIdleFrame)
{
    // The menu text is "ファイル(&F)"; the step names it with "(F)", without the ampersand. A disabled
    // command and an unknown item are reported as not done, and the script goes on.
    ScriptHost host(
        u8"frame\n"
        u8"command 500\n"
        u8"command \"ファイル(F)>アプリの命令\"\n"
        u8"command 501\n"
        u8"command \"ファイル(F)>無い命令\"\n"
        u8"key Ctrl+R\n");
    MakeFrame();
    app_.Run();
    EXPECT_EQ(Commands(), (std::vector<int>{500, 503, 500}));
    EXPECT_EQ(host.LinesHolding(u8"not done"),
              (std::vector<std::string>{
                  "step 4 not done: command 501 is disabled",
                  U8(u8"step 5 not done: the menu has no command \"ファイル(F)>無い命令\"")}));
    auto lines = host.Lines();
    ASSERT_GE(lines.size(), 2u);
    // After the last step the host closes the idle frame.
    EXPECT_EQ(lines[lines.size() - 2], "frame unanswered: close");
    EXPECT_EQ(lines.back(), "frame closed");
}

TEST_F(Frames, AFrameWhoseCloseBoxIsGreyedIsEndedWhenIdle)
{
    ScriptHost host(u8"close\n");
    TestFrame* frame = MakeFrame();
    // Greys the system menu's close item, so both the scripted close and the idle close fail; the
    // host then ends the frame, logged as "unanswered: ended".
    frame->GetSystemMenu(FALSE)->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    app_.Run();
    EXPECT_EQ(host.LinesHolding(u8"close"),
              (std::vector<std::string>{"frame close box greyed", "step 1: close",
                                        "step 1 not done: the close box is greyed", "frame unanswered: close",
                                        "frame not closed: the close box is greyed", "frame closed"}));
    EXPECT_EQ(host.LinesHolding(u8"ended").back(), "frame unanswered: ended");
}

TEST_F(Frames, WaitForAFileIsBoundedAndServesTheQueue)
{
    std::string there = testsupport::ZForm(env_.tmp() / "there");
    std::ofstream(env_.tmp() / "there") << "x";
    std::string missing = testsupport::ZForm(env_.tmp() / "missing");
    // The second wait has a 1 s bound, so a missing file fails the step instead of hanging the
    // run.
    auto script = "wait file " + there + "\nwait file " + missing + " 1\n";
    ScriptHost host(std::u8string(script.begin(), script.end()));
    MakeFrame();
    app_.Run();
    EXPECT_EQ(host.LinesHolding(u8"file \""),
              (std::vector<std::string>{"step 1: file \"" + there + "\" found",
                                        "step 2 not done: no file \"" + missing + "\" after 1 s"}));
}

// A frame with a toolbar: 500, a separator, 501 (disabled by its update
// handler) and the application's 503.
class BarFrame : public TestFrame {
public:
    int OnCreate(LPCREATESTRUCT create) override
    {
        if (TestFrame::OnCreate(create) == -1) return -1;
        // The toolbar is made after the frame's own creation; either failure makes OnCreate answer
        // -1 and LoadFrame fail.
        return toolBar_.CreateEx(this, TBSTYLE_FLAT) && toolBar_.LoadToolBar(700) ? 0 : -1;
    }

private:
    CToolBar toolBar_;
};

TEST_F(Frames, AToolbarClickPressesAndReleasesAnEnabledButtonAndSendsItsCommand)
{
    // Position 0 is 500, 1 is a separator (0, shown as "|"), 2 is 501 and 3 is 503, so "at 1"
    // finds no button and "at 3" clicks 503.
    layer::RegisterToolBarResource(700, {500, 0, 501, 503});
    ScriptHost host(
        u8"frame\n"
        u8"toolclick 500\n"
        u8"toolclick at 1\n"
        u8"toolclick 501\n"
        u8"toolclick at 3\n"
        u8"toolclick 999\n"
        u8"toolclick at 9\n");
    auto* frame = new BarFrame;
    app_.m_pMainWnd = frame;
    ASSERT_TRUE(frame->LoadFrame(700));
    app_.Run();
    EXPECT_EQ(Commands(), (std::vector<int>{500, 503}));
    std::vector<std::string> seen;
    for (const std::string& line : host.Lines())
        if (line.starts_with("toolbar") || line.starts_with("step")) seen.push_back(line);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "toolbar 500 | 501 503",
                        "step 1: frame",
                        "step 2: toolclick 500",
                        "toolbar 501 disabled",  // the states as the idle update leaves them
                        "toolbar 500 pressed",
                        "toolbar 500 released",
                        "step 3: toolclick at 1",
                        "step 3 not done: the toolbar has no button at position 1",
                        "step 4: toolclick 501",
                        "step 4 not done: toolbar button 501 is disabled",
                        "step 5: toolclick at 3",
                        "toolbar 503 pressed",
                        "toolbar 503 released",
                        "step 6: toolclick 999",
                        "step 6 not done: the toolbar has no button 999",
                        "step 7: toolclick at 9",
                        "step 7 not done: the toolbar has no button at position 9",
                    }));
}

// A frame that answers the session's end as told and notes what it hears
// of it (the frame deletes itself with its window).
std::vector<WPARAM>& EndSessionHeard()
{
    static std::vector<WPARAM> heard;
    return heard;
}

// The query answer is fixed at construction. The end-session flag is recorded so the test can
// compare it with that answer.
class SessionFrame : public TestFrame {
public:
    explicit SessionFrame(LRESULT answer)
    {
        MapMessage(WM_QUERYENDSESSION, [answer](WPARAM, LPARAM) { return answer; });
        MapMessage(WM_ENDSESSION, [](WPARAM ending, LPARAM) -> LRESULT {
            EndSessionHeard().push_back(ending);
            return 0;
        });
    }
};

TEST_F(Frames, SessionEndAsksTheFrameTellsItAndEndsAFrameLeftOpen)
{
    struct Case {
        LRESULT answer;
        std::vector<std::string> lines;
    } cases[] = {
        {0, {"step 1: sessionend", "frame query end session -> 0", "frame end session 0"}},
        {1,
         {"step 1: sessionend", "frame query end session -> 1", "frame end session 1",
          "frame ended with the session"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EndSessionHeard().clear();
        ScriptHost host(u8"sessionend\n");
        // One new frame per case; it deletes itself with its window, so nothing deletes it here.
        auto* frame = new SessionFrame(c.answer);
        app_.m_pMainWnd = frame;
        ASSERT_TRUE(frame->LoadFrame(700));
        app_.Run();
        // With answer 1 the host ends the frame with the session. With 0 it stays open until the
        // idle close, which is still logged as "frame closed".
        EXPECT_EQ(host.LinesHolding(u8"session"), c.lines);
        EXPECT_EQ(EndSessionHeard(), std::vector<WPARAM>{static_cast<WPARAM>(c.answer)});
        EXPECT_EQ(host.Lines().back(), "frame closed");
    }
}

}  // namespace

}  // namespace frame_test
