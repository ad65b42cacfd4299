// The main frame's bars and private messages: the panes as made for each
// database type, the toolbar's states and show/hide, the progress display
// shared by several jobs (with its failures), the copy-instance answers and
// the notifications on moves, activation and menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <noticedesk/msg_mgr.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/answers.h>
#include <sharedground/data_mgr.h>
#include <sharedground/frame_mgrs.h>
#include <sharedground/task_mgr.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/call_record.h>

#include "frame_messages.h"
#include "lgr_app.h"
#include "main_frame.h"
#include "main_frame_query.h"
#include "resource.h"
#include "task_tables.h"

namespace {

// A frame whose progress control cannot be made (window creation refused).
class RefusedProgress : public CProgressCtrl {
public:
    // Create always fails, so the frame can never make its progress window.
    BOOL Create(LPCSTR, LPCSTR, DWORD, const RECT&, CWnd*, UINT) override { return FALSE; }
};

// Only the factory hook is replaced, so everything else in the frame behaves as usual while each
// progress begin meets a control that refuses to be created.
class FrameRefusingProgress : public ClMainFrame {
protected:
    std::unique_ptr<CProgressCtrl> MakeProgressControl() override
    {
        return std::make_unique<RefusedProgress>();
    }
};

class FrameBars : public ::testing::Test {
protected:
    // The destructor tears down the main window and every shared manager (scripted answers,
    // toolbar states, environment, data). Without this, one test's state would leak into the next.
    ~FrameBars() override
    {
        if (app_.m_pMainWnd) app_.m_pMainWnd->DestroyWindow();
        layer::ClearScriptedAnswers();
        ClToolBarMgr::ClearStates();
        ClSysEnvMgr::Release();
        ClDataMgr::Release();
    }

    // env.ini is rewritten only when lines are given; otherwise the environment's own file stays.
    // The task tables must be set before LoadFrame. The recorded calls are cleared first, so the
    // tests see the calls made by loading and nothing from earlier. The frame is handed to app_
    // and destroyed through DestroyWindow in the destructor.
    void Make(const std::string& env = "", ClMainFrame* frame = nullptr)
    {
        if (!env.empty())
            testsupport::WriteFileBytes(std::filesystem::path(getenv("LEDGORA_SETTINGS")) / "env.ini",
                                        "[Env]\r\n" + env);
        ClSysEnvMgr::Release();
        ClTaskMgr::SetTCBGrp(TaskTables());
        frame_ = frame ? frame : new ClMainFrame;
        app_.m_pMainWnd = frame_;
        layer::ClearRecordedCalls();
        ASSERT_TRUE(frame_->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW));
    }
    LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0) { return frame_->SendMessage(message, w, l); }
    std::string Pane(int index) { return std::string(frame_->StatusBar().GetPaneText(index)); }
    UINT Style(int index) { return frame_->StatusBar().GetPaneStyle(index); }
    // The text pointer goes in lParam. The result is the job number given out, or -1 when no slot
    // was free.
    LRESULT Begin(const char* text = nullptr)
    {
        return Send(UM_PROGRESSBEGIN, 0, reinterpret_cast<LPARAM>(text));
    }
    // The job number goes in the high word of wParam.
    LRESULT End(int number) { return Send(UM_PROGRESSEND, MAKEWPARAM(0, number)); }
    // The position goes in the low word and the job number in the high word. For example, Step(1,
    // 40) sends MAKEWPARAM(40, 1), which is 0x00010028.
    LRESULT Step(int number, int position, const char* text = nullptr)
    {
        return Send(UM_PROGRESSSTEP, MAKEWPARAM(position, number), reinterpret_cast<LPARAM>(text));
    }
    // Counts the occupied progress records among the frame's kProgressSlots slots.
    int Records()
    {
        int count = 0;
        for (int i = 0; i < ClMainFrame::kProgressSlots; ++i) count += frame_->ProgressSlotAt(i) != nullptr;
        return count;
    }
    // Keeps the recorded calls that start with the prefix, in the order they were made, so the
    // tests can check both the arguments and the sequence.
    std::vector<std::string> Calls(std::string_view prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& call : layer::RecordedCalls())
            if (call.starts_with(prefix)) found.push_back(call);
        return found;
    }
    // The idle display: no progress control, pane 0 holding the prompt and stretching, and pane 1
    // empty, borderless and disabled.
    void ExpectIdle()
    {
        EXPECT_EQ(frame_->ProgressControl(), nullptr);
        EXPECT_EQ(Pane(0), "処理を選択してください。");
        EXPECT_TRUE(Style(0) & SBPS_STRETCH);
        EXPECT_EQ(Pane(1), "");
        EXPECT_EQ(Style(1), SBPS_NOBORDERS | SBPS_DISABLED);
    }

    testsupport::LedgoraEnv env_;
    testsupport::ScriptHost host_;
    ClLgrApp app_;
    ClMainFrame* frame_ = nullptr;
};

// With the default environment (database type 1), the status bar has eight panes. Panes 1 to 3 are
// zero-width and disabled, the toolbar is docked and flat with ten buttons, and no server
// connection is made.
TEST_F(FrameBars, DatabaseType1ShowsTheMessageAndLockPanesAndTheToolbarFollowsItsStates)
{
    Make();
    const CStatusBar& bar = frame_->StatusBar();
    EXPECT_EQ(frame_->GetDlgItem(AFX_IDW_STATUS_BAR), &frame_->StatusBar());
    const UINT ids[] = {
        0, 0, 107, 108, ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    ASSERT_EQ(bar.GetCount(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bar.Panes()[static_cast<size_t>(i)].id, ids[i]) << i;
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(Style(i), SBPS_NOBORDERS | SBPS_DISABLED) << i;
        EXPECT_EQ(bar.Panes()[static_cast<size_t>(i)].width, 0) << i;
    }
    EXPECT_EQ(Pane(0), "処理を選択してください。");
    EXPECT_EQ(frame_->ToolBarShown(), 1);
    EXPECT_EQ(frame_->StatusBarShown(), 1);
    EXPECT_FALSE(frame_->ToolBar().IsFloating());
    EXPECT_EQ(frame_->ToolBar().GetControlStyle(), TBSTYLE_FLAT);
    ASSERT_EQ(frame_->ToolBar().Buttons().size(), 10u);
    EXPECT_TRUE(Calls("ClUtySQLServer").empty());

    // The direct menu's command (1, 23) = 279: pressed while the menu is
    // open, released and greyed as the states say.
    auto button = [&](UINT id) {
        // A button with the id not found comes back default-built, so a wrong id would make the
        // checks read default fields.
        for (const auto& b : frame_->ToolBar().Buttons())
            if (b.id == id) return b;
        return CToolBar::Button{};
    };
    // State 1 checks the button, 0 unchecks it and 2 disables it.
    ClToolBarMgr::SetState(1, 23, 1);
    EXPECT_TRUE(button(279).checked);
    ClToolBarMgr::SetState(1, 23, 0);
    EXPECT_FALSE(button(279).checked);
    ClToolBarMgr::SetState(1, 23, 2);
    EXPECT_FALSE(button(279).enabled);
}

TEST_F(FrameBars, DatabaseType0ShowsTheServerAndConnectsWithoutLoggingThePassword)
{
    // Database type 0 puts the server name in pane 2 (width 25), gives pane 3 a width of 30 and
    // connects once. The recorded connect call carries the server, the user, 10 and -1, but never
    // the password.
    Make("AppDBType=0\r\nSQLSvr=DBHOST\\LEDGORA\r\nSQLUsr=clerk\r\nSQLPwd=s3cret\r\nSQLCnnctMode=2\r\n");
    const CStatusBar& bar = frame_->StatusBar();
    EXPECT_EQ(Pane(2), "DBHOST\\LEDGORA");
    EXPECT_EQ(bar.Panes()[2].width, 25);
    EXPECT_EQ(bar.Panes()[3].width, 30);
    // The management store answers no product level: the pane stays empty.
    EXPECT_EQ(Pane(3), "");
    EXPECT_EQ(Calls("ClUtySQLServer"),
              std::vector<std::string>{"ClUtySQLServer::ConnectServer DBHOST\\LEDGORA clerk 10 -1"});
    // Nowhere the program writes to holds the password: no recorded call,
    // no transcript line, no file but the settings it came from.
    for (const std::string& call : layer::RecordedCalls())
        EXPECT_EQ(call.find("s3cret"), std::string::npos) << call;
    for (const std::string& line : host_.Lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    const std::filesystem::path settings = std::filesystem::path(getenv("LEDGORA_SETTINGS")) / "env.ini";
    int filesRead = 0;
    // Every regular file under the environment root is scanned except env.ini itself.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(env_.root().path())) {
        if (!entry.is_regular_file() || entry.path() == settings) continue;
        ++filesRead;
        EXPECT_EQ(testsupport::ReadFileBytes(entry.path()).find("s3cret"), std::string::npos) << entry.path();
    }
    // This guards against the scan passing only because it found no files.
    EXPECT_GT(filesRead, 0) << "the program wrote its log and settings files";
}

// The version is cut before the dash and then before the bracket, and the level is appended in
// brackets. For example, "Server 2017 - 14.0 (X64)" becomes "Server 2017 ", and adding SP1 gives
// "Server 2017 (SP1)". With no dash or bracket, the whole text is kept and an empty level adds
// "()".
TEST(FrameServerPane, VersionIsCutBeforeTheDashThenTheBracketAndTakesTheLevel)
{
    struct Case {
        const char* version;
        const char* level;
        const char* shown;
    };
    const Case cases[] = {
        {"Microsoft SQL Server 2019 (RTM-CU22) - 15.0.4322.2 (X64)", "RTM",
         "Microsoft SQL Server 2019 (RTM)"},
        {"Server 2017 - 14.0 (X64)", "SP1", "Server 2017 (SP1)"},
        {"SQLite 3.40.1", "", "SQLite 3.40.1()"},
        {"", "RTM", "(RTM)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ServerVersionPane(c.version, c.level), c.shown) << c.version;
}

// The first begin creates the control (id 501), empties pane 0 and widens it to 150, and shows the
// job text in pane 1. A later begin leaves the display alone, a step with text replaces the text,
// and a step without text only moves the position. Ending job 0 moves job 1's record into slot 0,
// and the display takes that job's text and position (40).
TEST_F(FrameBars, TwoJobsShareTheDisplayAndTheLastEndReturnsToIdle)
{
    Make();
    ExpectIdle();
    EXPECT_EQ(Begin("集計中"), 0);
    ASSERT_NE(frame_->ProgressControl(), nullptr);
    EXPECT_EQ(frame_->ProgressControl()->GetDlgCtrlID(), 501);
    EXPECT_EQ(Pane(0), "");
    EXPECT_EQ(frame_->StatusBar().Panes()[0].width, 150);
    EXPECT_EQ(Pane(1), "集計中");
    EXPECT_EQ(Begin("印刷中"), 1);
    EXPECT_EQ(Pane(1), "集計中");  // a second job leaves the display as it is
    Step(1, 40, "印刷 2/5");
    EXPECT_EQ(Pane(1), "印刷 2/5");
    Step(0, 70);
    EXPECT_EQ(frame_->ProgressControl()->GetPos(), 70);

    End(0);
    ASSERT_NE(frame_->ProgressSlotAt(0), nullptr);
    EXPECT_EQ(frame_->ProgressSlotAt(0)->number, 1);
    EXPECT_EQ(frame_->ProgressSlotAt(1), nullptr);
    EXPECT_EQ(Pane(1), "印刷 2/5");
    EXPECT_EQ(frame_->ProgressControl()->GetPos(), 40);
    EXPECT_EQ(Begin(), 0);  // the freed number is taken again
    End(0);
    End(1);
    EXPECT_EQ(frame_->OpenProgressCount(), 0);
    ExpectIdle();
}

// Ten slots exist. The eleventh begin returns -1 yet still counts as open, so after the ten ends
// the count is 1 with no record left. The control stays and the text is emptied. The next End with
// number 0 finds no record but still brings the count to 0 and the bar back to idle.
TEST_F(FrameBars, AnEleventhJobGetsNoSlotAndEndsWithoutARecordEmptyThePane)
{
    Make();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Begin("job"), i);
    EXPECT_EQ(Begin("eleventh"), -1);
    EXPECT_EQ(frame_->OpenProgressCount(), 11);
    EXPECT_EQ(Records(), 10);
    for (int i = 0; i < 10; ++i) End(i);
    // The count is still 1 with no record left: the job text is emptied.
    EXPECT_EQ(frame_->OpenProgressCount(), 1);
    EXPECT_NE(frame_->ProgressControl(), nullptr);
    EXPECT_EQ(Pane(1), "");
    End(0);
    ExpectIdle();
}

// 254 bytes plus a 2-byte character make 256, which is over the 255 limit. The cut falls back to
// 254 so the character is never split, both in the pane and in the stored record.
TEST_F(FrameBars, AJobTextIsCutAt255BytesOnACharacterBoundary)
{
    Make();
    std::string text = std::string(254, 'a') + "集";  // 254 + 2 bytes
    Begin(text.c_str());
    EXPECT_EQ(Pane(1), std::string(254, 'a'));
    EXPECT_STREQ(frame_->ProgressSlotAt(0)->text, std::string(254, 'a').c_str());
}

// When creating the control fails, the begin still returns 0, but the record and the open count
// are taken back. So the bar stays idle and the same number is handed out again.
TEST_F(FrameBars, AControlThatCannotBeMadeTakesBackItsRecordAndCount)
{
    Make("", new FrameRefusingProgress);
    EXPECT_EQ(Begin("集計中"), 0);
    EXPECT_EQ(frame_->OpenProgressCount(), 0);
    EXPECT_EQ(Records(), 0);
    ExpectIdle();
    EXPECT_EQ(Begin("集計中"), 0);  // the number is free again
    EXPECT_EQ(Records(), 0);
}

// With BMode=0, begin returns 0 but counts nothing and makes no control.
TEST_F(FrameBars, ABModeCopyShowsNoProgress)
{
    Make("BMode=0\r\n");
    EXPECT_EQ(Begin("job"), 0);
    EXPECT_EQ(frame_->OpenProgressCount(), 0);
    EXPECT_EQ(frame_->ProgressControl(), nullptr);
}

// Hiding a floating toolbar hides its floating frame while the toolbar window itself stays
// visible. Showing it again docks it and shows the frame.
TEST_F(FrameBars, BarsAreShownAndHiddenAndAFloatingToolbarHidesItsFrame)
{
    Make();
    EXPECT_EQ(Send(UM_HIDESTATUSBAR), 0);
    EXPECT_FALSE(frame_->StatusBar().IsWindowVisible());
    EXPECT_EQ(frame_->StatusBarShown(), 0);
    Send(UM_SHOWSTATUSBAR);
    EXPECT_TRUE(frame_->StatusBar().IsWindowVisible());
    EXPECT_EQ(frame_->StatusBarShown(), 1);

    Send(UM_HIDETOOLBAR);
    EXPECT_FALSE(frame_->ToolBar().IsWindowVisible());
    EXPECT_EQ(frame_->ToolBarShown(), 0);
    Send(UM_SHOWTOOLBAR);
    EXPECT_TRUE(frame_->ToolBar().IsWindowVisible());

    frame_->ToolBar().SetFloating(TRUE);
    Send(UM_HIDETOOLBAR);
    EXPECT_FALSE(frame_->ToolBar().IsFloatingFrameShown());
    EXPECT_TRUE(frame_->ToolBar().IsWindowVisible());
    EXPECT_EQ(frame_->ToolBarShown(), 0);
    Send(UM_SHOWTOOLBAR);
    EXPECT_FALSE(frame_->ToolBar().IsFloating());
    EXPECT_TRUE(frame_->ToolBar().IsFloatingFrameShown());
    EXPECT_EQ(frame_->ToolBarShown(), 1);
}

// Both pings answer 1. The owner count is scripted to 1 and then 0, so the first closed child
// leaves SMode at 1 and the second sets it to -1. Each close passes wParam and lParam on to
// CloseChild. Without a B-mode owner, a closed-child message calls nothing.
TEST_F(FrameBars, CopyInstancesArePingedAndAClosedChildEndsTheOwnerModeWithTheLast)
{
    Make("SMode=1\r\n");
    layer::ClearRecordedCalls();
    EXPECT_EQ(Send(UM_SMODEPING), 1);
    EXPECT_EQ(Send(UM_BMODEPING), 1);
    layer::ScriptAnswers("ClSModeOwnerMgr::GetSModeCount", {1, 0});
    Send(UM_SMODECHILDCLOSED, 7, 9);
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), 1);
    Send(UM_SMODECHILDCLOSED, 8, 9);
    EXPECT_EQ(ClSysEnvMgr::GetSMode(), -1);
    EXPECT_EQ(
        Calls("ClSModeOwnerMgr::CloseChild"),
        (std::vector<std::string>{"ClSModeOwnerMgr::CloseChild 7 9", "ClSModeOwnerMgr::CloseChild 8 9"}));
    // Not a B-mode owner: nothing closes.
    Send(UM_BMODECHILDCLOSED);
    EXPECT_TRUE(Calls("ClBModeOwnerMgr").empty());
}

// The move and the click each give one Notify 3 2, and the key press gives none. Activation with
// wParam 0 enables no preview window, while 1 enables it once. With the default copy mode, no copy
// manager is called, and WM_INITMENU reloads the menu with 0 0.
TEST_F(FrameBars, MovesClicksActivationAndMenusNotifyTheirManagers)
{
    Make();
    layer::ClearRecordedCalls();
    Send(WM_MOVE);
    MSG click{};
    click.hwnd = frame_->GetSafeHwnd();
    click.message = WM_LBUTTONDOWN;
    frame_->PreTranslateMessage(&click);
    MSG key{};
    key.hwnd = frame_->GetSafeHwnd();
    key.message = WM_KEYDOWN;
    frame_->PreTranslateMessage(&key);
    EXPECT_EQ(Calls("ClChangeMgr"),
              (std::vector<std::string>{"ClChangeMgr::Notify 3 2", "ClChangeMgr::Notify 3 2"}));
    Send(WM_ACTIVATE, 0);
    EXPECT_TRUE(Calls("ClPrnMgr::EnablePrevWnd").empty());
    Send(WM_ACTIVATE, 1);
    EXPECT_EQ(Calls("ClPrnMgr::EnablePrevWnd").size(), 1u);
    EXPECT_TRUE(Calls("ClSMode").empty());
    Send(WM_INITMENU);
    EXPECT_EQ(Calls("ClMenuMgr::ReLoadMenu"), std::vector<std::string>{"ClMenuMgr::ReLoadMenu 0 0"});
}

// Copy mode 0 takes the exchange area from the owner and mode 1 takes it from the children. In
// both cases the pop comes before EnablePrevWnd, and EnablePrevWnd is the last call recorded.
TEST_F(FrameBars, ActivationHandsTheCopyExchangeAreaToTheCopyManagers)
{
    Make();
    const std::pair<int32_t, const char*> cases[] = {
        {0, "ClSModeChildMgr::PopSwk_FromOwner area"},
        {1, "ClSModeOwnerMgr::PopSwk_FromChild area"},
    };
    for (const auto& [mode, call] : cases) {
        SCOPED_TRACE(mode);
        ClSysEnvMgr::SetSMode(mode, 0);
        layer::ClearRecordedCalls();
        Send(WM_ACTIVATE, 1);
        std::vector<std::string> seen = Calls("ClSMode");
        for (const std::string& enabled : Calls("ClPrnMgr::EnablePrevWnd")) seen.push_back(enabled);
        EXPECT_EQ(seen, (std::vector<std::string>{call, "ClPrnMgr::EnablePrevWnd"}));
        EXPECT_EQ(layer::RecordedCalls().back(), "ClPrnMgr::EnablePrevWnd");
    }
    // The mode is put back to -1 so no later activation in the shared environment pops an area.
    ClSysEnvMgr::SetSMode(-1, 0);
}

// A fatal exit shows exactly one message, and exactly one transcript line holds the error text.
TEST_F(FrameBars, AFatalExitWarnsOnce)
{
    Make();
    Send(UM_FATALEXIT);
    EXPECT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.LinesHolding(u8"予期せぬエラーが発生しました。").size(), 1u);
}

}  // namespace
