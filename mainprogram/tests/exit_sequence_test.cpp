// The exit sequence on a real main frame over demodata books: where a close
// stops and what it asked, the decision on the backup at exit, the backup
// task's block and its cloud client, the notice's share area and the end of
// the session.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <folderwarden/file_mgr.h>
#include <ledgerheart/set_records.h>
#include <services/kivo_hpr.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/answers.h>
#include <sharedground/data_mgr.h>
#include <sharedground/frame_mgrs.h>
#include <sharedground/task_mgr.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/call_record.h>
#include <win32/cursor.h>
#include <win32/memory.h>
#include <win32/menu.h>
#include <win32/module.h>

#include "end_backup_msg_dlg.h"
#include "exit_backup.h"
#include "lgr_app.h"
#include "main_frame.h"
#include "resource.h"
#include "task_tables.h"

namespace exit_sequence_test {

namespace {

using testsupport::ScriptHost;

// Builds the books script for a run: a demo user line carrying the given setting in its i32@396
// field, a session line, then any extra lines such as saved settings or rights. For setting 3 the
// text reads `user demo "デモ担当" i32@364=1 i32@396=3`, a newline, `session demo`, a newline, and
// then the extra text. The tests use setting 2 for closes that do no backup work and settings 3
// and 4 for closes that reach the notice or the backup task.
std::u8string ExitBooks(int setting, std::u8string_view extra = u8"")
{
    std::u8string books = u8"user demo \"デモ担当\" i32@364=1 i32@396=";
    // std::to_string yields char, which a u8string will not take directly, so each digit is
    // widened to char8_t one at a time.
    for (char c : std::to_string(setting)) books += static_cast<char8_t>(c);
    books += u8"\nsession demo\n";
    books += extra;
    return books;
}

// Gives one test its own temporary environment, script host, application and main frame, so no
// state carries from one case to the next. Members are built in declaration order, so env_ exists
// before the constructor body builds the books into it. The destructor closes what a case left
// behind.
class ExitRun {
public:
    ExitRun(std::u8string_view books, std::u8string_view script = u8"", const std::string& env = "")
        : host_(script)
    {
        // The system environment is released before env.ini is written and the books are built, so
        // its settings come from this run and not from an earlier one.
        ClSysEnvMgr::Release();
        layer::ClearScriptedAnswers();
        // An env value such as "AppPackageType=2" becomes the file "[Env]\nAppPackageType=2\n";
        // with no value the file is not written at all.
        if (!env.empty()) testsupport::WriteFileBytes(env_.settings() / "env.ini", "[Env]\n" + env + "\n");
        testsupport::BuildBooks(env_, books);
        // The task tables are set before LoadFrame, so the frame starts with the group and task
        // numbers the tests look up, such as (1, 14), (1, 19) and (1, 249).
        ClTaskMgr::SetTCBGrp(TaskTables());
        frame_ = new ClMainFrame;
        app_.m_pMainWnd = frame_;
        EXPECT_TRUE(frame_->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        hwnd_ = frame_->m_hWnd;
        // Calls made while the frame was loading are dropped, so Called and CalledStarting see
        // only what happens after setup.
        layer::ClearRecordedCalls();
    }
    ~ExitRun()
    {
        // A close that went through has already destroyed the window, so DestroyWindow runs only
        // when the frame is still alive.
        if (Open()) frame_->DestroyWindow();
        layer::ClearScriptedAnswers();
        // Some cases fill the data-info list. It is emptied here so that a list from one case
        // never reaches the next run.
        layer::SetDataInfoList({});
        ClSysEnvMgr::Release();
        layer::CloseLedgerStores();
    }
    bool Open() const { return ::IsWindow(hwnd_); }
    // WM_CLOSE; true when the frame stayed open.
    bool Close()
    {
        // SendMessage handles WM_CLOSE before it returns, so the window's state can be checked
        // right away.
        frame_->SendMessage(WM_CLOSE);
        // Once the window is gone, the application stops pointing at the frame, so later code does
        // not reach a destroyed window through m_pMainWnd.
        if (!Open()) app_.m_pMainWnd = nullptr;
        return Open();
    }
    // Needs an exact match of a whole recorded call, such as "ClMsgMgr::DispMsg 10986".
    // CalledStarting below only needs the start of the call to match.
    bool Called(const std::string& call) const
    {
        auto calls = layer::RecordedCalls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    bool CalledStarting(const std::string& head) const
    {
        for (const auto& call : layer::RecordedCalls())
            if (call.starts_with(head)) return true;
        return false;
    }

    testsupport::LedgoraEnv env_;
    ScriptHost host_;
    ClLgrApp app_;
    ClMainFrame* frame_;
    HWND hwnd_;
};

// Builds a data set record from a company number and a kind. The four bytes copied are "NPO" with
// its closing zero. The record has western dates and a fiscal year of 2024-04-01 to 2025-03-31,
// stored as yyyymmdd integers.
StDATAINFO DataInfo(int32_t company, uint8_t kind)
{
    StDATAINFO info{};
    info.companyNo = company;
    info.kind = kind;
    std::memcpy(info.name, "NPO", 4);
    info.dateStyle = 1;
    info.fiscalFirstDay = 20240401;
    info.fiscalLastDay = 20250331;
    return info;
}

// Each row prepares a fresh frame, closes it, and checks whether it stayed open, which message was
// shown, and whether the exit-confirm service was asked. The first four rows stop before the
// service is asked. In the rest, the service's answer decides the outcome: 3 stays open, 2 goes
// on, and 0 or 5 hand the decision to the user's confirm, where 7 stays and 6 closes.
TEST(ExitSequence, WhereACloseStopsAndWhatItAskedFirst)
{
    struct Case {
        const char* name;
        std::function<void(ExitRun&)> setUp;
        const char8_t* script;
        bool staysOpen;
        const char* message;  // "ClMsgMgr::DispMsg N" expected, or null
        bool serviceAsked;
    };
    const Case cases[] = {
        {"close item greyed",
         [](ExitRun& run) {
             // Greying SC_CLOSE in the system menu stops the close without any message, before
             // anything else is asked.
             run.frame_->GetSystemMenu(FALSE)->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
         },
         u8"", true, nullptr, false},
        {"S-mode owner with copies",
         [](ExitRun&) {
             ClSysEnvMgr::SetSMode(1, 0);
             // An S-mode owner (mode 1) with two copies still counted refuses with message 10986.
             layer::ScriptAnswers("ClSModeOwnerMgr::GetSModeCount", {2});
         },
         u8"", true, "ClMsgMgr::DispMsg 10986", false},
        {"B-mode owner with a batch running",
         [](ExitRun&) {
             ClSysEnvMgr::SetBMode(1, 0);
             layer::ScriptAnswers("ClBModeOwnerMgr::GetChildStatus", {1});
         },
         u8"", true, "ClMsgMgr::DispMsg 10995", false},
        {"partner start, mixed list, cancel",
         [](ExitRun&) {
             // The start mode is scripted to answer 1 both times it is asked. With a list that
             // mixes kinds 0 and 3, message 10057 comes up, and the script's "answer cancel" keeps
             // the frame open.
             layer::ScriptAnswers("ClVerdaMgr::GetVerdaStartMode", {1, 1});
             layer::SetDataInfoList({DataInfo(1, 0), DataInfo(2, 3)});
         },
         u8"answer cancel\n", true, "ClMsgMgr::DispMsg 10057", false},
        {"service says stay", [](ExitRun&) { layer::ScriptAnswers("ClEndMgr::ILgrExecExitConfirmMsg", {3}); },
         u8"", true, nullptr, true},
        {"user says no",
         [](ExitRun&) {
             layer::ScriptAnswers("ClEndMgr::ILgrExecExitConfirmMsg", {0});
             layer::ScriptAnswers("ClEndMgr::ExecExitConfirmMsg", {7});
         },
         u8"", true, nullptr, true},
        {"data sync first, then stay",
         [](ExitRun&) { layer::ScriptAnswers("ClEndMgr::ILgrExecExitConfirmMsg", {1}); }, u8"", true, nullptr,
         true},
        {"owner notice fails",
         [](ExitRun&) {
             ClSysEnvMgr::SetSMode(0, 0);
             layer::ScriptAnswers("ClEndMgr::ILgrExecExitConfirmMsg", {2});
             // The service answers 2 here. Because this is an S-mode child (mode 0) whose end
             // notice to the owner returns 5, the close stays stopped anyway.
             layer::ScriptAnswers("ClSModeChildMgr::SendEndMessage_ToOwner", {5});
         },
         u8"", true, nullptr, true},
        {"service says go on",
         [](ExitRun&) { layer::ScriptAnswers("ClEndMgr::ILgrExecExitConfirmMsg", {2}); }, u8"", false,
         nullptr, true},
        {"asked, yes, data sync lets go",
         [](ExitRun&) {
             layer::ScriptAnswers("ClEndMgr::ILgrExecExitConfirmMsg", {5});
             layer::ScriptAnswers("ClEndMgr::ExecExitConfirmMsg", {6});
         },
         u8"", false, nullptr, true},
    };
    // Every row uses setting 2, so a close that goes through ends without backup work.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExitRun run(ExitBooks(2), c.script);
        c.setUp(run);
        EXPECT_EQ(run.Close(), c.staysOpen);
        if (c.message) {
            EXPECT_TRUE(run.Called(c.message));
        }
        EXPECT_EQ(run.CalledStarting("ClEndMgr::ILgrExecExitConfirmMsg"), c.serviceAsked);
    }
}

TEST(ExitSequence, ADataSyncThatKeepsTheProgramLeavesTheTasksAlone)
{
    ExitRun run(ExitBooks(2));
    // Service answer 1 keeps the program open and opens the data-sync task (1, 249) instead.
    layer::ScriptAnswers("ClEndMgr::ILgrExecExitConfirmMsg", {1});
    EXPECT_TRUE(run.Close());
    ClTask* sync = ClTaskMgr::FindTask(1, 249, 0);
    ASSERT_NE(sync, nullptr);
    // The tasks stay as they were: nothing was saved or closed.
    EXPECT_FALSE(run.CalledStarting("ClTaskMgr::DeleteAllTasks"));
}

// DecideExitBackup takes the hidden flag, the scripted database state, the rights line, the env
// lines and the menu status of tasks 14 and 19. For example, in the row {19, 1, 2, "",
// "AppPackageType=2"}, task 19 becomes 14, message 10940 is shown, state 2 is then refused, and
// the result is 0.
TEST(ExitSequence, DecidingTheBackupAtExit)
{
    // The notice is suppressed ("F0900000" flag 1), so no client is made.
    struct Case {
        int task;
        int hidden;
        int state;
        const char8_t* rights;  // the rights line, empty: every right
        const char* env;        // env.ini lines
        int status;             // the task's menu status
        int expected;
        int taskAfter;
        int message;  // 0: none
    };
    const Case cases[] = {
        {14, 1, 4, u8"", "", 1, 0, 14, 0},                        // hidden, state 4: silent
        {14, 1, 4, u8"rights demo 1019\n", "", 1, 0, 14, 10942},  // without the right: refused
        {14, 1, 5, u8"", "", 1, 1, 14, 0},
        {14, 0, 3, u8"", "", 1, 0, 14, 10945},
        {14, 0, 4, u8"", "", 1, 1, 14, 0},
        {19, 1, 2, u8"", "", 1, 0, 19, 0},                      // batch, hidden, state 2: silent
        {19, 1, 2, u8"", "AppPackageType=2", 1, 0, 14, 10940},  // to 14, then state 2 refused after 10940
        {19, 0, 5, u8"", "AppPackageType=2", 1, 1, 14, 10941},
        {19, 0, 5, u8"rights demo 1014\n", "", 1, 0, 19, 10943},
        {14, 0, 5, u8"", "", 5, 0, 14, 0},  // offered but not usable
        {14, 0, 5, u8"", "", 0, 0, 14, 0},  // not offered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.task << " hidden " << c.hidden << " state " << c.state << " "
                                          << c.env << " status " << c.status);
        // The saved setting F0900000 with i32@0=1 suppresses the notice, so no cloud client is
        // made in any row.
        std::u8string extra = u8"saved-setting demo 2 F0900000 265 i32@0=1\n";
        extra += c.rights;
        ExitRun run(ExitBooks(2, extra), u8"", c.env);
        layer::ScriptAnswers("ClDataMgr::GetDBState", {c.state});
        // Both tasks get the same scripted status, so whichever task the decision ends on, it sees
        // the row's status: 1 usable, 5 offered but not usable, 0 not offered.
        layer::ScriptAnswers("ClMenuMgr::GetMenuStatusByTaskNoEx 1 14", {c.status});
        layer::ScriptAnswers("ClMenuMgr::GetMenuStatusByTaskNoEx 1 19", {c.status});
        int32_t group = 1;
        // The group and task are passed by pointer because the decision may rewrite the task, as
        // the AppPackageType=2 rows show by turning 19 into 14.
        int32_t task = c.task;
        ClKivoHpr* client = nullptr;
        EXPECT_EQ(run.frame_->DecideExitBackup(c.hidden, &group, &task, &client), c.expected);
        EXPECT_EQ(task, c.taskAfter);
        EXPECT_EQ(client, nullptr);
        // A message of 0 in a row means no DispMsg call at all, not just the absence of one
        // particular number.
        if (c.message) {
            EXPECT_TRUE(run.Called("ClMsgMgr::DispMsg " + std::to_string(c.message)));
        } else {
            EXPECT_FALSE(run.CalledStarting("ClMsgMgr::DispMsg"));
        }
    }
}

// Setting 3 with database state 5 reaches the notice step. The close still ends the program, but
// no dialog 101 appears and no exit task is set.
TEST(ExitSequence, ACloudClientThatCannotBePreparedSkipsTheBackup)
{
    // The test program has no cloud component: the notice's client fails
    // to initialise, so neither the notice nor the backup task comes.
    ExitRun run(ExitBooks(3), u8"answer ok\n");
    layer::ScriptAnswers("ClEndMgr::ILgrExecExitConfirmMsg", {2});
    layer::ScriptAnswers("ClDataMgr::GetDBState", {5});
    EXPECT_FALSE(run.Close());
    EXPECT_TRUE(run.host_.LinesHolding(u8"dialog 101").empty());
    EXPECT_FALSE(run.CalledStarting("ClTaskMgr::SetExitTask"));
}

// With the notice suppressed, the exit task (1, 14) is still set. Its block carries a zero client
// handle at byte offset 10, and its first ten bytes must equal the fixed head below.
TEST(ExitSequence, ASuppressedNoticeHandsOnANullClient)
{
    ExitRun run(ExitBooks(3, u8"saved-setting demo 2 F0900000 265 i32@0=1\n"));
    layer::ScriptAnswers("ClEndMgr::ILgrExecExitConfirmMsg", {2});
    layer::ScriptAnswers("ClDataMgr::GetDBState", {5});
    EXPECT_FALSE(run.Close());
    EXPECT_TRUE(run.host_.LinesHolding(u8"dialog 101").empty());
    EXPECT_TRUE(run.Called("ClTaskMgr::SetExitTask 1 14 0"));
    uint32_t client;
    // memcpy is used because offset 10 is not aligned for a uint32_t read.
    std::memcpy(&client, reinterpret_cast<const char*>(&ExitBackupBlock(14)) + 10, sizeof client);
    EXPECT_EQ(client, 0u);
    const unsigned char head[10] = {0, 0, 0, 0, 24, 0, 0, 0, 1, 0};
    EXPECT_EQ(std::memcmp(&ExitBackupBlock(14), head, sizeof head), 0);
}

TEST(ExitSequence, NoBackupSettingClosesWithoutBackupWork)
{
    ExitRun run(ExitBooks(2));
    layer::ScriptAnswers("ClEndMgr::ILgrExecExitConfirmMsg", {2});
    EXPECT_FALSE(run.Close());
    EXPECT_FALSE(run.CalledStarting("ClTaskMgr::SetExitTask"));
    EXPECT_FALSE(run.CalledStarting("ClDataMgr::GetDBState"));
}

// When task 14 is already open, StartExitBackup only activates it. The pointer the caller passed
// comes back null, and the block keeps a non-zero handle that no longer resolves to an object.
TEST(ExitSequence, AClientTheExitTaskDidNotTakeIsDeleted)
{
    ExitRun run(ExitBooks(3));
    ASSERT_EQ(ClTaskMgr::CreateTask(1, 14, nullptr, 0, 0), 0);
    auto* client = new ClKivoHpr(run.frame_);
    // The client is passed by address so StartExitBackup can take it over and set the caller's
    // pointer to null.
    run.frame_->StartExitBackup(0, 1, 14, &client);
    EXPECT_EQ(client, nullptr);
    // Only activated: the open task never saw the block; the handle is gone
    // (LeakSanitizer would report the client had it been lost).
    uint32_t handle;
    std::memcpy(&handle, reinterpret_cast<const char*>(&ExitBackupBlock(14)) + 10, sizeof handle);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(layer::ResolvePtr(handle), nullptr);
}

// The share is offered only with setting 3 and task 14, and only when none of the env lines in the
// table is present. When it is not offered, the share check reads 0 even though 1 was set before
// DoModal.
TEST(ExitSequence, TheNoticeOffersTheShareOnlyForAHiddenSingleBackup)
{
    struct Case {
        int setting;
        int task;
        const char* env;
        int offered;
    };
    const Case cases[] = {
        {3, 14, "", 1},
        {4, 14, "", 0},
        {0, 19, "", 0},
        {3, 14, "AppType=5", 0},
        {3, 14, "AppPackageMode=1", 0},
        {3, 14, "AppPackageStyle=1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.setting << " " << c.task << " " << c.env);
        // In the script, "click 103" ends the notice with 6 (IDYES in Win32).
        ExitRun run(ExitBooks(c.setting), u8"dialog 101\nclick 103\n", c.env);
        ClEndBackupMsgDlg notice(run.frame_);
        notice.SetBackupTask(c.task);
        notice.SetShareChk(1);
        EXPECT_EQ(notice.DoModal(), 6);
        EXPECT_EQ(notice.ShareOffered(), c.offered);
        if (!c.offered) {
            EXPECT_EQ(notice.GetShareChk(), 0);
        }
    }
}

TEST(ExitSequence, TheNoticeTellsWhatTheShareDoesInATip)
{
    // The tip's text is compared whole, line breaks included, so any change to the wording must be
    // made here too.
    ExitRun run(ExitBooks(3), u8"dialog 101\nclick 103\n");
    ClEndBackupMsgDlg notice(run.frame_);
    EXPECT_EQ(notice.DoModal(), 6);
    EXPECT_EQ(
        run.host_.LinesHolding(u8"tooltip"),
        std::vector<std::string>{testsupport::U8(
            u8"  tooltip 123 \"出力されたバックアップファイルを「ザムロクラウドキープ」へ保存することができ"
            u8"ます。<LF>「ザムロクラウドキープ」へ保存したバックアップファイルは、ネットワークが繋が"
            u8"って<LF>いる環境であれば、いつでも・どこでも取り出すことが可能です。\"")});
}

TEST(ExitSequence, TheNoticeEndsOnlyWithOkF12OrEsc)
{
    // F12 ends the notice with IDYES and Esc with IDCANCEL. Each script must be used up, with no
    // line left reported as "not done".
    const std::pair<const char8_t*, int> cases[] = {
        {u8"dialog 101\nkey F12\n", IDYES},
        {u8"dialog 101\nkey Esc\n", IDCANCEL},
        // Alt+F4 and the close box are swallowed: the notice waits for Esc.
        {u8"dialog 101\nkey Alt+F4\nkey Esc\n", IDCANCEL},
    };
    for (const auto& [script, result] : cases) {
        SCOPED_TRACE(reinterpret_cast<const char*>(script));
        ExitRun run(ExitBooks(4), script);
        ClEndBackupMsgDlg notice(run.frame_);
        EXPECT_EQ(notice.DoModal(), result);
        EXPECT_TRUE(run.host_.LinesHolding(u8"not done").empty());
    }
}

// The notice over a logo and over its text, as the mouse would ask.
class CursorNotice : public ClEndBackupMsgDlg {
public:
    using ClEndBackupMsgDlg::ClEndBackupMsgDlg;
    // After the base dialog has set itself up, this override sends WM_SETCURSOR once for the logo
    // and once for the text, passing the control's raw handle. It records the answer followed by
    // the last recorded call, or " none" if there was no call.
    BOOL OnInitDialog() override
    {
        BOOL result = ClEndBackupMsgDlg::OnInitDialog();
        for (int id : {IDC_EBM_LOGO, IDC_EBM_TEXT}) {
            // Calls are cleared before each message so that back() belongs to that control's
            // answer alone.
            layer::ClearRecordedCalls();
            LRESULT answer = SendMessage(WM_SETCURSOR, GetDlgItem(id)->m_hWnd.value, 0);
            cursors.push_back(std::to_string(answer) + (layer::RecordedCalls().empty()
                                                            ? std::string(" none")
                                                            : " " + layer::RecordedCalls().back()));
        }
        return result;
    }
    std::vector<std::string> cursors;
};

TEST(ExitSequence, TheNoticeTipsTheShareShowsTheHandOverTheLogoAndLinksOnlyToWebPages)
{
    struct Case {
        const char* file;  // Cloudkeep.ini, none when null
        const char* url;
        bool enabled;
    };
    // With no Cloudkeep.ini, the link is about:blank. An https LOGINPAGE is taken as it is. An
    // http address or a local path leaves the link empty and disables static 127.
    const Case cases[] = {
        {nullptr, "about:blank", true},
        {"[URL]\r\nLOGINPAGE=https://login.test/a\r\n", "https://login.test/a", true},
        {"[URL]\r\nLOGINPAGE=http://login.test/\r\n", "", false},
        {"[URL]\r\nLOGINPAGE=C:\\Windows\\evil.exe\r\n", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        ExitRun run(ExitBooks(3), u8"dialog 101\nclick 103\n");
        const std::filesystem::path program = run.env_.root() / "program";
        std::filesystem::create_directories(program / "support");
        if (c.file) testsupport::WriteFileBytes(program / "support" / "Cloudkeep.ini", c.file);
        // The program folder is changed and the file manager released, so the ini file is looked
        // up in the new folder. Both are reset after DoModal so later runs use the default folder.
        layer::SetProgramFolderForTests(program);
        ClFileMgr::Release();
        CursorNotice notice(run.frame_);
        notice.SetShareChk(1);
        EXPECT_EQ(notice.DoModal(), 6);
        layer::SetProgramFolderForTests({});
        ClFileMgr::Release();
        EXPECT_EQ(notice.LinkUrl(), c.url);
        // Exactly one static 127 line must appear, and it ends in "disabled" only for the rejected
        // addresses.
        EXPECT_EQ(run.host_.LinesHolding(u8"static 127").size(), 1u);
        EXPECT_EQ(run.host_.LinesHolding(u8"static 127")[0].ends_with("disabled"), !c.enabled);
        EXPECT_EQ(notice.cursors, (std::vector<std::string>{"1 SetCursor IDC_HAND", "0 none"}));
        EXPECT_EQ(run.host_.LinesHolding(u8"tooltip 123"),
                  std::vector<std::string>{testsupport::U8(
                      u8"  tooltip 123 "
                      u8"\"出力されたバックアップファイルを「ザムロクラウドキープ」へ保存することができま"
                      u8"す。<LF>"
                      u8"「ザムロクラウドキープ」へ保存したバックアップファイルは、ネットワークが繋がって<LF>"
                      u8"いる環境であれば、いつでも・どこでも取り出すことが可能です。\"")});
    }
}

// The data bank's logo button shows the shipped picture beside the program;
// without the file it shows none and the notice works as before.
TEST(ExitSequence, TheNoticesLogoButtonShowsTheDataBanksPicture)
{
    // Each pass builds a fresh run, so the picture copied in the shipped pass never reaches the
    // missing pass.
    for (bool shipped : {true, false}) {
        SCOPED_TRACE(shipped ? "shipped" : "missing");
        ExitRun run(ExitBooks(3), u8"dialog 101\nclick 103\n");
        const std::filesystem::path program = run.env_.root() / "program";
        std::filesystem::create_directories(program);
        if (shipped)
            std::filesystem::copy_file(std::filesystem::path(LEDGORA_PICTURES_FOLDER) / "Cloudkeep.bmp",
                                       program / "Cloudkeep.bmp");
        layer::SetProgramFolderForTests(program);
        ClEndBackupMsgDlg notice(run.frame_);
        notice.SetShareChk(1);
        EXPECT_EQ(notice.DoModal(), 6);
        layer::SetProgramFolderForTests({});
        const auto lines = run.host_.Lines();
        // The host writes a control's picture on the line just after the control, so button[1] is
        // the logo's picture line.
        auto button = std::find(lines.begin(), lines.end(), "  button 124 \"\"");
        ASSERT_NE(button, lines.end());
        ASSERT_NE(button + 1, lines.end());
        EXPECT_EQ(button[1],
                  shipped ? "    picture \"Cloudkeep.bmp\" 112x32" : "    picture \"Cloudkeep.bmp\" missing");
    }
}

// The notice's step runs on the program's own resources and gives the
// module before it back, also when the cloud client fails (as here).
TEST(ExitSequence, TheNoticeStepSwitchesToTheProgramsOwnResourcesAndBack)
{
    ExitRun run(ExitBooks(3));
    layer::ScriptAnswers("ClEndMgr::ILgrExecExitConfirmMsg", {2});
    layer::ScriptAnswers("ClDataMgr::GetDBState", {5});
    // The resource handle is set to 7 before the calls are cleared, so this call is not recorded.
    AfxSetResourceHandle(HINSTANCE(static_cast<uint32_t>(7)));
    layer::ClearRecordedCalls();
    EXPECT_FALSE(run.Close());
    AfxSetResourceHandle(AfxGetInstanceHandle());
    std::vector<std::string> switches;
    for (const auto& call : layer::RecordedCalls())
        if (call.starts_with("AfxSetResourceHandle")) switches.push_back(call);
    // The notice step records 1 and then restores 7. The last 1 is the test's own reset after the
    // close.
    EXPECT_EQ(switches, (std::vector<std::string>{"AfxSetResourceHandle 1", "AfxSetResourceHandle 7",
                                                  "AfxSetResourceHandle 1"}));
}

// Used and total bytes, each taken in MB to four decimals; the percent comes
// from those, not from the whole MB the total shows.
TEST(ExitSequence, CapacityText)
{
    // In the last row, 1073741824 bytes is 1024.0 MB of 5368709120 bytes, which is 5120 MB, so the
    // usage is 1024 / 5120 = 20.0%. In the 1048576 / 0 row, a zero total gives 0.0%.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"0", "0", "0.0MB / 0MB [ 0.0%を使用中 ]"},
        {"268435456", "1073741824", "256.0MB / 1024MB [ 25.0%を使用中 ]"},
        {"1048576", "0", "1.0MB / 0MB [ 0.0%を使用中 ]"},
        // 0.3 MB of 0.5 MB (314572 / 1048576 = 0.29999..., 0.3000 to four decimals).
        {"314572", "524288", "0.3MB / 0MB [ 60.0%を使用中 ]"},
        // 1 MB of 1.5 MB: two thirds, though the total shows 1 MB.
        {"1048576", "1572864", "1.0MB / 1MB [ 66.7%を使用中 ]"},
        {"1073741824", "5368709120", "1024.0MB / 5120MB [ 20.0%を使用中 ]"},
    };
    for (const auto& [used, total, text] : cases) {
        SCOPED_TRACE(std::string(used) + " of " + total);
        // The sizes are given as decimal strings, so 5368709120, which is past 32 bits, reaches
        // CapacityText whole.
        EXPECT_EQ(ClEndBackupMsgDlg::CapacityText(_CDecimal(used), _CDecimal(total)), text);
    }
}

// Control 104 shows the icon SetDlgIconStyle chose, the information icon
// when none was chosen.
TEST(ExitSequence, TheNoticeShowsTheInformationIconUnlessAnotherWasSet)
{
    // A null LPCSTR leaves SetDlgIconStyle uncalled, so control 104 falls back to the information
    // icon.
    for (LPCSTR set : {LPCSTR(), IDI_WARNING}) {
        SCOPED_TRACE(set ? "warning set" : "none set");
        ExitRun run(ExitBooks(4), u8"dialog 101\nclick 103\n");
        ClEndBackupMsgDlg notice(run.frame_);
        if (set) notice.SetDlgIconStyle(set);
        EXPECT_EQ(notice.DoModal(), 6);
        const auto lines = run.host_.Lines();
        auto control = std::find(lines.begin(), lines.end(), "  static 104 \"\"");
        ASSERT_NE(control, lines.end());
        ASSERT_NE(control + 1, lines.end());
        EXPECT_EQ(control[1], set ? "    icon warning" : "    icon information");
    }
}

// A session end runs the same close path. With answer 3 the query returns 0, the frame stays, and
// the shutdown flag is back at 0. With answer 2 the query returns 1 and the frame is gone.
TEST(ExitSequence, ASessionEndWhoseCloseStopsIsRefusedAndClearsTheFlag)
{
    ExitRun run(ExitBooks(2));
    layer::ScriptAnswers("ClEndMgr::ILgrExecExitConfirmMsg", {3});
    EXPECT_EQ(run.frame_->SendMessage(WM_QUERYENDSESSION), 0);
    EXPECT_TRUE(run.Open());
    EXPECT_EQ(run.frame_->GetShutdownFlag(), 0);

    layer::ScriptAnswers("ClEndMgr::ILgrExecExitConfirmMsg", {2});
    EXPECT_EQ(run.frame_->SendMessage(WM_QUERYENDSESSION), 1);
    EXPECT_FALSE(run.Open());
    // Close() was not used here, so the application's pointer to the destroyed frame is cleared by
    // hand.
    run.app_.m_pMainWnd = nullptr;
}

}  // namespace

}  // namespace exit_sequence_test
