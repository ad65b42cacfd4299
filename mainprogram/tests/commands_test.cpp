// The main program's own commands on a real main frame: the Edit commands
// reach the active task's view or do nothing; the Window commands arrange
// the MDI client; the readme, support-tool and web-page commands start what
// they should (read back from the launch log), with quoted paths and only
// safe addresses; the update and portal commands follow their answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <folderwarden/file_mgr.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/answers.h>
#include <sharedground/end_mgr.h>
#include <sharedground/task_mgr.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/call_record.h>
#include <win32/controls.h>
#include <win32/module.h>
#include <win32/window_host.h>

#include "commands/edit_commands.h"
#include "commands/help_commands.h"
#include "commands/portal_command.h"
#include "commands/update_command.h"
#include "commands/web_commands.h"
#include "commands/web_pages.h"
#include "commands/window_commands.h"
#include "lgr_app.h"
#include "main_frame.h"
#include "resource.h"
#include "task_tables.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ScopedEnv;
using testsupport::U8;

// Records the messages a window receives in place of its class.
class CommandSpyHandler : public layer::WindowHandler {
public:
    // Message ids the view received between UM_EDITCUT and UM_EDITPASTE inclusive, in arrival
    // order; every other message is dropped so creation and paint traffic cannot disturb the exact
    // sequence the Edit test compares.
    std::vector<UINT> received;
    // Once installed with layer::SetWindowHandler it sees the view's messages; it must be removed
    // again (set to nullptr) before the spy goes out of scope, as the Edit test does.
    LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= UM_EDITCUT && message <= UM_EDITPASTE) received.push_back(message);
        // Passing everything on to DefWindowProcA keeps the view behaving as a plain window while
        // it is watched.
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
};

// A status bar that answers the texts of its panes.
class Commands : public ::testing::Test {
protected:
    // Steps run in order: the support folder is created and registered as the program folder, the
    // file and environment managers are released, the task tables are installed, and only then is
    // the frame loaded, so the frame's setup sees this test's folders and tasks.
    Commands()
    {
        fs::create_directories(program_ / "support");
        layer::SetProgramFolderForTests(program_);
        ClFileMgr::Release();
        ClSysEnvMgr::Release();
        ClTaskMgr::SetTCBGrp(TaskTables());
        frame_ = new ClMainFrame;
        app_.m_pMainWnd = frame_;
        EXPECT_TRUE(frame_->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        // Cleared after LoadFrame so the calls and answers used while the frame was built never
        // count in a test's Count or RecordedCalls checks.
        layer::ClearRecordedCalls();
        layer::ClearScriptedAnswers();
    }
    ~Commands() override
    {
        // The frame is destroyed through m_pMainWnd only while it is still set; the program folder
        // is then reset to an empty path and both managers released again.
        if (app_.m_pMainWnd) app_.m_pMainWnd->DestroyWindow();
        layer::ClearScriptedAnswers();
        layer::SetProgramFolderForTests({});
        ClFileMgr::Release();
        ClSysEnvMgr::Release();
    }
    // Each call replaces the whole [Env] section, so a setting written by an earlier call does not
    // survive unless repeated; lines must carry their own \r\n endings.
    void WriteEnv(const std::string& lines)
    {
        // Released before the file is written, so the next lookup starts from the file just
        // written.
        ClSysEnvMgr::Release();
        testsupport::WriteFileBytes(env_.settings() / "env.ini", "[Env]\r\n" + lines);
    }
    std::vector<std::string> Launches() const
    {
        // Reads the file named by LEDGORA_LAUNCH_LOG one line per launch; a missing file gives an
        // empty vector, which the tests read as nothing launched.
        std::vector<std::string> lines;
        std::ifstream in(launchLog_);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static int Count(const std::string& call)
    {
        // Counts whole-line matches only; Count("") is used by the cloud test to expect no message
        // at all.
        auto calls = layer::RecordedCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // Takes the queued messages; whether WM_CLOSE was among them.
    static bool CloseQueued()
    {
        // Drains every queued message for the thread, not just WM_CLOSE, so nothing left over
        // reaches a later check; found stays true once seen.
        bool found = false;
        MSG queued{};
        while (PeekMessageA(&queued, HWND(), 0, 0, PM_REMOVE)) found = found || queued.message == WM_CLOSE;
        return found;
    }
    static std::string Folder(int32_t folder) { return ClFileMgr::GetAppFolderPath(folder); }

    testsupport::LedgoraEnv env_;
    fs::path program_ = env_.root() / "program";
    fs::path launchLog_ = env_.root() / "launch.log";
    // Declared after env_ and launchLog_ because members are initialised in declaration order and
    // this one uses launchLog_; it sets LEDGORA_LAUNCH_LOG for the fixture's lifetime.
    ScopedEnv launchEnv_{"LEDGORA_LAUNCH_LOG", launchLog_.string()};
    testsupport::ScriptHost host_;
    ClLgrApp app_;
    ClMainFrame* frame_;
};

}  // namespace

TEST_F(Commands, EditCommandsPostTheirMessageToTheActiveTasksView)
{
    ClE010Proc cut;
    // With no function window open the cut command returns 1 and posts nothing.
    EXPECT_EQ(cut.Execute(), 1);  // no function window open

    ASSERT_EQ(ClTaskMgr::CreateTask(1, 10, nullptr, 0, 0), 0);
    ClTask* task = ClTaskMgr::FindTask(1, 10, 0);
    ASSERT_NE(task, nullptr);
    // The view is taken as the first child of task (1, 10)'s window.
    HWND view = GetWindow(task->GetWnd()->m_hWnd, GW_CHILD);
    ASSERT_TRUE(view);
    CommandSpyHandler spy;
    layer::SetWindowHandler(view, &spy);

    ClE020Proc copy;
    ClE030Proc slipCopy;
    ClE040Proc paste;
    EXPECT_EQ(cut.Execute(), 0);
    EXPECT_EQ(copy.Execute(), 0);
    EXPECT_EQ(slipCopy.Execute(), 0);
    EXPECT_EQ(paste.Execute(), 0);
    // The four commands post rather than send, so the spy only sees them after the queue is
    // pumped; the four values can only have been recorded if they lie in the spy's range.
    layer::PumpPendingMessages();
    EXPECT_EQ(spy.received, (std::vector<UINT>{24031, 24032, 24033, 24034}));
    layer::SetWindowHandler(view, nullptr);

    // A task window without a view inside.
    DestroyWindow(view);
    // The task window is still open but has no child view, and the command answers 1 again.
    EXPECT_EQ(cut.Execute(), 1);
}

TEST_F(Commands, WindowCommandsArrangeTheClientAndCloseAllAnswersZero)
{
    ClW040Proc closeAll;
    // Closing all windows with none open still answers 0.
    EXPECT_EQ(closeAll.Execute(), 0);  // nothing open

    ASSERT_EQ(ClTaskMgr::CreateTask(1, 10, nullptr, 0, 0), 0);
    ClW010Proc cascade;
    ClW020Proc tile;
    ClW030Proc icons;
    EXPECT_EQ(cascade.Execute(), 0);
    // Cascade is read back from the MDI client's recorded arrangement; tile and arrange icons are
    // checked below through the host's lines in call order.
    EXPECT_EQ(layer::GetWindowState(frame_->m_hWndMDIClient)->arrangement, "cascade");
    EXPECT_EQ(tile.Execute(), 0);
    EXPECT_EQ(icons.Execute(), 0);
    EXPECT_EQ(host_.LinesHolding(u8"frame windows"),
              (std::vector<std::string>{"frame windows cascade", "frame windows tile horizontal",
                                        "frame windows arrange icons"}));
    EXPECT_EQ(closeAll.Execute(), 0);
    // Close-all leaves the task manager with no open task.
    EXPECT_TRUE(ClTaskMgr::OpenTasks().empty());
}

TEST_F(Commands, ReadmeOpensTheEditionsFileInNotepadQuoted)
{
    struct Case {
        const char* env;
        const char* present;  // the file placed in the support folder
        int32_t result;
        int messages;  // 24550 shown
    };
    // Edition type 0 asks for Readme.txt and type 1 for ReadmeSS.txt; in the third case only the
    // other edition's file exists, so the command answers 1, shows message 24550 once and launches
    // nothing.
    const Case cases[] = {
        {"AppEditionType=0\r\n", "Readme.txt", 0, 0},
        {"AppEditionType=1\r\n", "ReadmeSS.txt", 0, 0},
        {"AppEditionType=1\r\n", "Readme.txt", 1, 1},  // only the other edition's file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.present + std::string(" ") + c.env);
        // Each case rebuilds the support folder and clears the log and recorded calls so one
        // case's file, launch or message cannot leak into the next.
        fs::remove_all(program_ / "support");
        fs::create_directories(program_ / "support");
        testsupport::WriteFileBytes(program_ / "support" / c.present, "readme\r\n");
        fs::remove(launchLog_);
        layer::ClearRecordedCalls();
        WriteEnv(c.env);
        ClH020Proc readme;
        EXPECT_EQ(readme.Execute(), c.result);
        EXPECT_EQ(Count("ClMsgMgr::DispMsg 24550"), c.messages);
        if (c.result != 0) {
            EXPECT_TRUE(Launches().empty());
            continue;
        }
        std::string file = Folder(4) + c.present;
        std::string notepad = "C:\\Windows\\System32\\Notepad.exe";
        // The expected line holds the program, a command line with the program and the file each
        // quoted, Folder(4) as the working folder, and the flags value, tab-separated.
        EXPECT_EQ(Launches(), std::vector<std::string>{"CreateProcess\t" + notepad + "\t\"" + notepad +
                                                       "\" \"" + file + "\"\t" + Folder(4) + "\t0x00000010"});
    }
}

TEST_F(Commands, SupportToolGetsTheServerPanesOnlyForDatabaseType0)
{
    // The support tool reads the panes from the frame's own status bar
    // (child 59393), as the frame fills them.
    CStatusBar& bar = frame_->StatusBar();
    // The loop below writes panes 0 to 3, so at least four are required.
    ASSERT_GE(bar.GetCount(), 4);
    struct Case {
        const char* env;
        std::vector<std::string> panes;
        const char* server;
        const char* program;
    };
    // Only AppDBType=0 passes panes 2 and 3 joined by a comma after -s; type 1 passes an empty -s;
    // a pane text holding a double quote also yields an empty -s, so the quote never reaches the
    // command line; edition 1 selects SupportSS.exe; -q is always empty.
    const Case cases[] = {
        {"AppDBType=0\r\n",
         {"", "", "SRV01\\LEDGORA", "Microsoft SQL Server 2019"},
         "SRV01\\LEDGORA,Microsoft SQL Server 2019",
         "Support.exe"},
        {"AppDBType=1\r\n", {"", "", "SRV01", "2019"}, "", "Support.exe"},
        {"AppDBType=0\r\nAppEditionType=1\r\n", {"", "", "a\" -x \"b", "2019"}, "", "SupportSS.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        fs::remove(launchLog_);
        WriteEnv(c.env);
        for (int pane = 0; pane < 4; ++pane)
            bar.SetPaneText(pane, c.panes[static_cast<size_t>(pane)].c_str());
        ClH050Proc support;
        EXPECT_EQ(support.Execute(), 0);
        std::string program = Folder(4) + c.program;
        EXPECT_EQ(Launches(), std::vector<std::string>{"CreateProcess\t" + program + "\t\"" + program +
                                                       "\" \"" + Folder(5) + "\" -s \"" + c.server +
                                                       "\" -q \"\"\t" + Folder(4) + "\t0x00000010"});
    }
}

TEST_F(Commands, WebPagesCarryTheSymbolAndTheVersionDigits)
{
    ScopedEnv support("LEDGORA_HOST_SUPPORT", std::string("support.test"));
    ScopedEnv maker("LEDGORA_HOST_MAKER", std::string("bad host/evil"));
    WriteEnv("AppVer=25.1.0\r\nAppBasSymbol=LedgoraMax\r\nAppType=2\r\nAppPackageStyle=1\r\n");
    EXPECT_EQ(FaqPageUrl(), "https://support.test/faq/prd/?sim=ledgoramax&ver=2510&from=prd");
    EXPECT_EQ(TermsPageUrl(), "https://support.test/terms-s/?sim=ledgoramax&ver=2510&p_flg=9");
    EXPECT_EQ(WebPageUrl(WebSite::Maker, "/shop/"), "https://www.zamuro.example/shop/");
    // With AppType 5 and LedgoraclinicMode=1 the symbol becomes lgrqvl and package style 0 gives
    // p_flg=0.
    WriteEnv("AppVer=25.1.0\r\nAppType=5\r\nLedgoraclinicMode=1\r\nAppPackageStyle=0\r\n");
    EXPECT_EQ(TermsPageUrl(), "https://support.test/terms-s/?sim=lgrqvl&ver=2510&p_flg=0");

    ClH120Proc faq;
    EXPECT_EQ(faq.Execute(), 0);
    ClH080Proc supply;
    EXPECT_EQ(supply.Execute(), 0);
    // The FAQ launch carries lgrqvl, so the address is built from the settings in force when
    // Execute runs, not when the first URL was read.
    EXPECT_EQ(Launches(),
              (std::vector<std::string>{
                  "ShellExecute\topen\thttps://support.test/faq/prd/?sim=lgrqvl&ver=2510&from=prd\t\t\t1",
                  "ShellExecute\topen\thttps://www.zamuro.example/shop/\t\t\t1"}));
}

TEST_F(Commands, CloudLoginPageOpensOnlyHttpsOrBlank)
{
    struct Case {
        const char* env;
        const char* file;  // Cloudkeep.ini, none when null
        int32_t result;
        const char* message;  // the call shown, none when empty
        const char* opened;   // the address handed to the shell, none when empty
    };
    // Package style 1 refuses with message 10567; under style 0 a missing Cloudkeep.ini opens
    // about:blank, an https address is accepted in any letter case and passed unchanged, and an
    // http address or a file path is refused with 10565 and nothing is launched.
    const Case cases[] = {
        {"AppPackageStyle=1\r\n", "[URL]\r\nLOGINPAGE=https://login.test/\r\n", 1, "ClMsgMgr::DispMsg 10567",
         ""},
        {"AppPackageStyle=0\r\n", nullptr, 0, "", "about:blank"},
        {"AppPackageStyle=0\r\n", "[URL]\r\nLOGINPAGE=HTTPS://login.test/a?b=1\r\n", 0, "",
         "HTTPS://login.test/a?b=1"},
        {"AppPackageStyle=0\r\n", "[URL]\r\nLOGINPAGE=http://login.test/\r\n", 1, "ClMsgMgr::DispMsg 10565",
         ""},
        {"AppPackageStyle=0\r\n", "[URL]\r\nLOGINPAGE=C:\\Windows\\evil.exe\r\n", 1,
         "ClMsgMgr::DispMsg 10565", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        fs::remove(launchLog_);
        fs::remove(program_ / "support" / "Cloudkeep.ini");
        if (c.file) testsupport::WriteFileBytes(program_ / "support" / "Cloudkeep.ini", c.file);
        layer::ClearRecordedCalls();
        WriteEnv(c.env);
        ClH130Proc login;
        EXPECT_EQ(login.Execute(), c.result);
        // An empty message in a case means Count("") must be 0, that is, no message call at all.
        EXPECT_EQ(Count(c.message), *c.message ? 1 : 0);
        std::vector<std::string> expected;
        if (*c.opened) expected.push_back(std::string("ShellExecute\topen\t") + c.opened + "\t\t\t1");
        EXPECT_EQ(Launches(), expected);
    }
}

TEST_F(Commands, HelpAndSearchBoxAnswerZeroWhateverTheManagersSay)
{
    // The help manager is scripted to answer 5, yet the command still returns 0; the H030 command
    // records no call and also answers 0.
    layer::ScriptAnswers("ClHelpMgr::DispTopic", {5});
    ClH010Proc help;
    EXPECT_EQ(help.Execute(), 0);
    ClH110Proc search;
    EXPECT_EQ(search.Execute(), 0);
    ClH030Proc nothing;
    EXPECT_EQ(nothing.Execute(), 0);
    EXPECT_EQ(layer::RecordedCalls(),
              (std::vector<std::string>{"ClHelpMgr::DispTopic VelBASE.chm -", "ClSRKMgr::ChangeDispSRKBox"}));
}

// The frame's help-finder entries are no task commands: both ask for the
// application's help at its contents, through the frame's own handler.
TEST_F(Commands, TheHelpFinderEntriesAskForTheApplicationsHelp)
{
    // Both ids expect exactly one WinHelp call with the application's .HLP path, command 11 and
    // data 0.
    for (UINT id : {ID_HELP_FINDER, ID_DEFAULT_HELP}) {
        SCOPED_TRACE(id);
        layer::ClearRecordedCalls();
        frame_->SendMessage(WM_COMMAND, id);
        ASSERT_NE(app_.m_pszHelpFilePath, nullptr);
        EXPECT_TRUE(std::string(app_.m_pszHelpFilePath).ends_with(".HLP"));
        EXPECT_EQ(layer::RecordedCalls(),
                  std::vector<std::string>{"WinHelp " + std::string(app_.m_pszHelpFilePath) + " 11 0"});
    }
}

TEST_F(Commands, PortalLogsInWhenNeededAndRelaysFailingCodes)
{
    struct Case {
        std::vector<int32_t> authenticated, login, rights;
        int32_t result;
        std::vector<std::string> calls;
    };
    // An authenticated user skips the progress text and Login; a nonzero Login answer (1 or -1005)
    // is returned as is and stops before SetIkkatuKengen; a rights answer of 1 still proceeds to
    // the menu reload and portal, while -7 is returned and stops before ReLoadMenu.
    const Case cases[] = {
        {{1},
         {},
         {0},
         0,
         {"ClILgrMgr::IsAuthenticated", "ClILgrMgr::SetParentWnd window", "ClILgrMgr::SetIkkatuKengen",
          "ClMenuMgr::ReLoadMenu 1 0", "ClILgrMgr::OpenPortalURL"}},
        {{0},
         {0},
         {1},
         0,
         {"ClILgrMgr::IsAuthenticated", "ClILgrMgr::SetProgressWindowText ポータルサイト",
          "ClILgrMgr::SetParentWnd window", "ClILgrMgr::Login 0", "ClILgrMgr::SetIkkatuKengen",
          "ClMenuMgr::ReLoadMenu 1 0", "ClILgrMgr::OpenPortalURL"}},
        {{0},
         {1},
         {},
         1,
         {"ClILgrMgr::IsAuthenticated", "ClILgrMgr::SetProgressWindowText ポータルサイト",
          "ClILgrMgr::SetParentWnd window", "ClILgrMgr::Login 0"}},
        {{0},
         {-1005},
         {},
         -1005,
         {"ClILgrMgr::IsAuthenticated", "ClILgrMgr::SetProgressWindowText ポータルサイト",
          "ClILgrMgr::SetParentWnd window", "ClILgrMgr::Login 0"}},
        {{1},
         {},
         {-7},
         -7,
         {"ClILgrMgr::IsAuthenticated", "ClILgrMgr::SetParentWnd window", "ClILgrMgr::SetIkkatuKengen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Answers are cleared per case so an answer left unused by one case cannot be consumed by
        // the next.
        layer::ClearScriptedAnswers();
        layer::ScriptAnswers("ClILgrMgr::IsAuthenticated", c.authenticated);
        layer::ScriptAnswers("ClILgrMgr::Login", c.login);
        layer::ScriptAnswers("ClILgrMgr::SetIkkatuKengen", c.rights);
        layer::ClearRecordedCalls();
        ClQ020Proc portal;
        EXPECT_EQ(portal.Execute(), c.result);
        EXPECT_EQ(layer::RecordedCalls(), c.calls);
    }
}

TEST_F(Commands, UpdateClosesWithoutAskingOnlyWhenTheUpdaterStarted)
{
    // The check finds nothing to start (the library answers -1).
    ClH100Proc update;
    // With neither updategate.dll nor updaterunner.exe present the command answers 1, keeps exit
    // confirmation at 1, queues no WM_CLOSE and shows no message.
    EXPECT_EQ(update.Execute(), 1);
    EXPECT_EQ(ClEndMgr::GetExecExitConfirmMsg(), 1);
    EXPECT_FALSE(CloseQueued());
    EXPECT_TRUE(host_.Messages().empty());

    testsupport::WriteFileBytes(program_ / "updategate.dll", "");
    testsupport::WriteFileBytes(program_ / "updaterunner.exe", "");
    layer::ScriptAnswers("updategate::OnlineUpdate", {0});
    // With both files present and OnlineUpdate answering 0, it answers 0, turns exit confirmation
    // off and queues WM_CLOSE for the frame.
    EXPECT_EQ(update.Execute(), 0);
    EXPECT_EQ(ClEndMgr::GetExecExitConfirmMsg(), 0);
    EXPECT_TRUE(CloseQueued());
    // Puts the flag back to 1, the value the first half of this test found, so later tests start
    // from it.
    ClEndMgr::SetExecExitConfirmMsg(1);
}
