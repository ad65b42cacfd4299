// Start-up and shut-down in their order: the calls the in-house managers
// receive while InitInstance runs an ordinary start, an S-mode copy, a
// B-mode copy (no splash, hidden frame, its start message posted) and the
// starts that end early, run through the program's entry (the splash
// released, a frame already made taken down, ExitInstance still run; a
// management database that cannot be read ends it as failed), and the
// releases of ExitInstance after the frame was closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <folderwarden/log_mgr.h>
#include <ledgerheart/store/connection.h>
#include <ledgerheart/store_access.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/answers.h>
#include <sharedground/task_mgr.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/call_record.h>
#include <win32/command_line.h>
#include <win32/message.h>
#include <win32/module.h>
#include <win32/sjis.h>
#include <win32/window.h>

#include "app_cmn.h"
#include "frame_messages.h"
#include "lgr_app.h"
#include "preparation_world.h"

namespace lgr_app_test {

namespace {

using testsupport::LedgoraEnv;
using testsupport::ScopedEnv;
using testsupport::ScriptHost;
using testsupport::U8;
using namespace preparation_world;
using Calls = std::vector<std::string>;

// The user keeps no backup at exit (byte 396 = 2): closing the frame does no
// backup work, so the orders below end with the exit sequence's own calls.
constexpr char8_t kBooks[] =
    u8R"(
user demo "デモ担当" i32@396=2
session demo
select demo dataset=1
dataset 1 "法人"
fiscal-year 2024-04-01 2025-03-31
depreciation-setting 0
)";

constexpr UINT kBModeStartMessage = 26055;

Calls Join(std::initializer_list<Calls> parts)
{
    Calls joined;
    for (const Calls& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Pieces of the golden orders, in the order start-up runs them.
const Calls kManagers = {"ClSModeOwnerMgr::Initiate", "ClSModeChildMgr::Initiate",
                         "ClBModeOwnerMgr::Initiate", "ClBModeChildMgr::Initiate"};
// The temporary preparation object that answers whether a copy is allowed.
const Calls kCopyAllowed = {"ClSysEnvMgr::Initiate_ForApp 5 -1 -1", "ClVerdaMgr::Initiate",
                            "ClSysEnvMgr::Terminate", "ClSysEnvMgr::Release", "ClVerdaMgr::Release"};
const Calls kPreparation = {"ClSysEnvMgr::Initiate_ForApp 2 -1 -1", "ClSettingInheritor::TakeOverSupportInf",
                            "ClLogMgr::StartLog 0 w", "ClLogMgr::SetLogMode 0"};
const Calls kServices = {"ClLgrAppMgr::Init 0", "ClVerdaMgr::Initiate", "ClSysEnvMgr::ChangeAppJetMngDB 0"};
const Calls kLookAndNotices = {"ClILgrMgr::Init", "ClILgrMgr::SetLgrSymbol Ledgora25",
                               "ClLookMgr::Initiate -> 0", "ClLookMgr::Terminate"};
const Calls kSplash = {"ClSplash WndCreatedLedgora25"};
const Calls kLibraries = {"InitCGraphDLL member", "InitClPrnMgrDLL member 104", "ClTaskMgr::SetTCBGrp",
                          "ClInitiator::AttachSplashWnd", "ClInitiator::SetViaOnlineUpdate 0"};
const Calls kTypeFiveFiles = {"ClSysEnvMgr::LoadUseBackupDefFile", "ClSysEnvMgr::LoadUseOperationLogDefFile"};
const Calls kLoggedIn = {"ClInitiator::ExecuteBeforeMakeMainFrame 0 -> 0"};
const Calls kAgri = {"ClSFConfMgr::FuncIsEnabledByKikCd AGRIENABLE"};
const Calls kFrame = {"ClLookMgr::AttachBackGroundWnd", "ClInitiator::ExecuteAfterMakeMainFrame -> 0"};
const Calls kSplashGone = {"ClSplash::Release"};
const Calls kRestore = {"ClInitiator::ShowRestoreWnd -> 0", "ClTaskMgr::CreateTask 3 6 0 0"};
// Closing the frame asks whether to end the program: the user says yes (IDYES).
const std::pair<const char*, std::vector<int32_t>> kExitConfirmedYes{"ClEndMgr::ExecExitConfirmMsg", {6}};

// The frame's close, answered yes where it is asked: the confirmation
// (not in a B-mode copy), the tasks saved (no window status kept: SaveTasks 1)
// and closed, a copy's end told to its owner, then the SRK box and
// the operation logs; the setting of no backup at exit ends it there.
enum class Copy { none, sMode, bMode };
Calls CloseCalls(Copy copy)
{
    return Join({copy == Copy::bMode
                     ? Calls{}
                     : Calls{"ClEndMgr::ILgrExecExitConfirmMsg 0", "ClEndMgr::ExecExitConfirmMsg"},
                 {"ClTaskMgr::SaveTasks 1", "ClTaskMgr::DeleteAllTasks 2 0 1"},
                 copy == Copy::sMode ? Calls{"ClSModeChildMgr::SendEndMessage_ToOwner 0"} : Calls{},
                 copy == Copy::bMode ? Calls{"ClBModeChildMgr::SendEndMessage_ToOwner 0"} : Calls{},
                 {"ClTaskMgr::DeleteAllTasks 0 0 0", "ClSRKMgr::HideSRKBox 0", "ClSRKMgr::EndSRKBox",
                  "ClSRKMgr::Release", "ClOperationLogMgr::UseOutputLogType 2 0",
                  "ClOperationLogMgr::UseOutputLogType 3 0"}});
}

// ExitInstance's releases; a B-mode copy first tells its owner it ends, and
// only an ordinary instance of this type starts the image remover.
Calls ExitCalls(bool bCopy, bool imageRemover)
{
    return Join({bCopy ? Calls{"ClBModeChildMgr::SetAndNotifyProgress 0"} : Calls{},
                 {"ClSModeOwnerMgr::EndProcessing",
                  "ClSModeOwnerMgr::Release",
                  "ClSModeChildMgr::Release",
                  "ClBModeOwnerMgr::EndProcessing",
                  "ClBModeOwnerMgr::Release",
                  "ClBModeChildMgr::Release",
                  "ClPFCLMgr::Terminate",
                  "ClPFCLMgr::Release",
                  "ClImageViewerMgr::Release",
                  "ClSRKMgr::EndSRKBox",
                  "ClVerdaMgr::Release",
                  "ClSRKMgr::Release",
                  "ClDMenuMgr::Load_DirectMenuDLL",
                  "ClDMenuMgr::SetDMenu_ClearAlarmDate 0",
                  "ClDMenuMgr::OutputDxToolStatesLog",
                  "ClDMenuMgr::Free_DirectMenuDLL",
                  "ClOperationLogMgr::TermForChangeData -1",
                  "ClOperationLogMgr::Term",
                  "ClOperationLogMgr::Release",
                  "ClTerminator::Execute",
                  "ClTerminator::Release",
                  "ClDBMgr::Release",
                  "ClInitiator::Release",
                  "ClPrnMgr::Release",
                  "ClPrnLogMgr::Release",
                  "ClLgrAppMgr::Term",
                  "ClLgrAppMgr::Release"},
                 imageRemover ? Calls{"ClShohyoViewerMgr::StartImageRemover"} : Calls{},
                 {"ClMsgMgr::Release", "ClSysEnvMgr::Terminate", "ClSysEnvMgr::Release", "ClLogMgr::Release",
                  "ClCSBridgeHpr::Release", "ClShohyoViewerMgr::Release", "ClILgrMgr::Release"}});
}

// Runs the application object last made through the program's entry, with
// the arguments the test set for the command line, as the program runs it;
// the stop signals the entry catches go back to the test program's handling.
int RunThroughEntry()
{
    const std::string line = GetCommandLineA();
    // The quoted module path, then a blank and the arguments when there are any.
    const size_t quote = line.find('"', 1);
    std::string program = "ledgora";
    std::string arguments = quote + 2 < line.size() ? line.substr(quote + 2) : "";
    std::vector<char*> argv{program.data()};
    if (!arguments.empty()) argv.push_back(arguments.data());
    const int code = RunWinApp(static_cast<int>(argv.size()), argv.data());
    for (int number : {SIGTERM, SIGINT, SIGHUP}) std::signal(number, SIG_DFL);
    return code;
}

// The application that notes what its start answered, for runs through the entry.
class StartNotingApp : public ClLgrApp {
public:
    std::optional<BOOL> started;
    BOOL InitInstance() override
    {
        started = ClLgrApp::InitInstance();
        return *started;
    }
};

// How many main frames the transcript shows made and not gone.
int FramesLeftStanding(const ScriptHost& host)
{
    int standing = 0;
    for (const std::string& line : host.Lines()) {
        if (line.starts_with("frame \"") && line.ends_with("\" opened")) ++standing;
        if (line == "frame closed") --standing;
    }
    return standing;
}

class StartUp : public ::testing::Test {
protected:
    StartUp()
    {
        ClSysEnvMgr::Release();
        layer::ClearScriptedAnswers();
        testsupport::BuildBooks(env_, kBooks);
    }
    ~StartUp() override
    {
        ClLogMgr::Release();
        ClSysEnvMgr::Release();
        layer::ClearScriptedAnswers();
        layer::SetProgramNameForTests("");
        layer::SetCommandLineArguments("");
        layer::CloseLedgerStores();
    }
    std::filesystem::path LogPath() const { return env_.data() / "app" / "2" / layer::LogFileName(); }
    // The lines of the log that hold `text`.
    int LogLinesHolding(const std::string& text) const
    {
        std::string log = layer::Cp932ToUtf8Lossy(testsupport::ReadFileBytes(LogPath()));
        int count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }

    LedgoraEnv env_;
};

struct StartCase {
    const char* name;
    const char* program;
    const char* commandLine;
    const char* user;  // LEDGORA_USER, nullptr: the books' session user
    std::vector<std::pair<const char*, std::vector<int32_t>>> answers;
    bool firstRunning;  // an ordinary instance of the same user holds the single-instance objects
    BOOL started;
    bool bCopy;
    Calls calls;  // InitInstance's, then (after Run closed the idle frame) ExitInstance's
    int closingBanners;
    const char8_t* message;  // the one message box shown, nullptr: none
};

}  // namespace

TEST_F(StartUp, EachKindOfStartCallsTheManagersInItsOrder)
{
    const Calls ordinaryUpToLogin = Join({kManagers,
                                          kPreparation,
                                          kServices,
                                          {"ClSettingInheritor::TakeOverOnlineUpdateIni"},
                                          kLookAndNotices,
                                          kSplash,
                                          kLibraries});
    const Calls ordinaryFromLogin = Join(
        {kLoggedIn,
         kAgri,
         kFrame,
         kSplashGone,
         kRestore,
         {"ClTaskMgr::LoadTasks 1", "ClSRKMgr::StartSRKBox", "ClPFCLMgr::Initiate", "ClLogMgr::SetLogMode 1",
          // The shown frame's client is painted when the loop first waits.
          "ClBackGround::OnPaint white"},
         CloseCalls(Copy::none),
         ExitCalls(false, true)});
    const StartCase cases[] = {
        {"ordinary",
         "ledgora.exe",
         "",
         nullptr,
         {kExitConfirmedYes},
         false,
         TRUE,
         false,
         Join({ordinaryUpToLogin, ordinaryFromLogin}),
         2,
         nullptr},
        {"S-mode copy",
         "ledgoraclinic25.exe",
         "/SMODE:1,1,4",
         nullptr,
         {{"ClSModeChildMgr::GetOwnerStatus", {1}}, kExitConfirmedYes},
         false,
         TRUE,
         false,
         Join({{kManagers[0], kManagers[1]},
               kCopyAllowed,
               {kManagers[2], kManagers[3]},
               {"ClSysEnvMgr::Initiate_ForApp 5 0 -1", "ClSettingInheritor::TakeOverSupportInf",
                "ClLogMgr::StartLog 0 a", "ClLogMgr::SetLogMode 0"},
               kServices,
               kLookAndNotices,
               kTypeFiveFiles,
               kSplash,
               kLibraries,
               kLoggedIn,
               kAgri,
               {"ClDataMgr::ChangeData 1 1 1 1"},
               kFrame,
               kSplashGone,
               kRestore,
               {"ClSRKMgr::StartSRKBox", "ClPFCLMgr::Initiate", "ClSModeChildMgr::Start",
                "ClLogMgr::SetLogMode 1", "ClBackGround::OnPaint white"},
               CloseCalls(Copy::sMode),
               ExitCalls(false, false)}),
         1,
         nullptr},
        {"B-mode copy, interrupted",
         "ledgoraclinic25.exe",
         "/BMODE:7,1",
         nullptr,
         {{"ClBModeChildMgr::GetOwnerStatus", {1}}},
         false,
         TRUE,
         true,
         Join({kManagers,
               kCopyAllowed,
               {"ClSysEnvMgr::Initiate_ForApp 5 -1 0", "ClSettingInheritor::TakeOverSupportInf",
                "ClLogMgr::StartLog 0 a", "ClLogMgr::SetLogMode 0"},
               kServices,
               kLookAndNotices,
               kTypeFiveFiles,
               kLibraries,
               kLoggedIn,
               kAgri,
               kFrame,
               kRestore,
               {"ClPFCLMgr::Initiate", "ClBModeChildMgr::Start", "ClLogMgr::SetLogMode 1"},
               // The frame takes the posted start: the copy's job task opens,
               // then the frame closes.
               {"ClBModeChildMgr::SetDestWnd 7", "ClBModeChildMgr::SetAndNotifyProgress 4",
                "ClBModeChildMgr::LoadDMode", "ClTaskMgr::CreateTask 10 222 0 0"},
               CloseCalls(Copy::bMode),
               ExitCalls(true, false)}),
         1,
         u8"\"Lgr Interrupted.\""},
        {"update asked three times",
         "ledgora.exe",
         "",
         nullptr,
         {{"ClInitiator::ExecuteBeforeMakeMainFrame", {3011, 3011, 3011}}, kExitConfirmedYes},
         false,
         TRUE,
         false,
         Join({ordinaryUpToLogin, Calls(3, "ClInitiator::ExecuteBeforeMakeMainFrame 0 -> 3011"),
               ordinaryFromLogin}),
         2,
         nullptr},
        // Refused before it touches the first one's log: no banner there.
        {"second start",
         "ledgora.exe",
         "",
         nullptr,
         {},
         true,
         FALSE,
         false,
         Join({kManagers,
               {"ClSysEnvMgr::Initiate_ForApp 2 -1 -1", "ClMsgMgr::DispMsg 10834"},
               ExitCalls(false, true)}),
         0,
         u8"(メッセージ番号: 10834)"},
        {"unknown user",
         "ledgora.exe",
         "",
         "nobody",
         {},
         false,
         FALSE,
         false,
         Join({ordinaryUpToLogin,
               {"ClMsgMgr::DispMsg 10042", "ClInitiator::ExecuteBeforeMakeMainFrame 0 -> -1004"},
               kSplashGone,
               ExitCalls(false, true)}),
         2,
         u8"利用者「nobody」はこのデータに登録されていません。"},
        {"after the frame",
         "ledgora.exe",
         "",
         nullptr,
         {{"ClInitiator::ExecuteAfterMakeMainFrame", {5}}},
         false,
         FALSE,
         false,
         Join({ordinaryUpToLogin,
               kLoggedIn,
               kAgri,
               {"ClLookMgr::AttachBackGroundWnd", "ClInitiator::ExecuteAfterMakeMainFrame -> 5"},
               kSplashGone,
               ExitCalls(false, true)}),
         2,
         nullptr},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptHost host;
        layer::SetProgramNameForTests(c.program);
        layer::SetCommandLineArguments(c.commandLine);
        ScopedEnv user("LEDGORA_USER", c.user ? std::optional<std::string>(c.user) : std::nullopt);
        for (const auto& [call, answers] : c.answers) layer::ScriptAnswers(call, answers);
        std::filesystem::remove(LogPath());
        std::optional<ClAppCmn> first;
        if (c.firstRunning) {
            first.emplace(1, 1);
            ASSERT_EQ(first->Prepare(-1, 0, 0, 0), 0);
            ClLogMgr::Release();
            ClSysEnvMgr::Release();
        }
        // A main frame destroyed before (here or by an earlier test) left
        // its WM_QUIT queued; it would end this run's loop at once.
        for (MSG stale; PeekMessageA(&stale, HWND(), 0, 0, PM_REMOVE);) {
        }
        layer::ClearRecordedCalls();
        StartNotingApp app;
        if (!c.started) {
            // Through the program's entry, which takes down a frame the
            // start left standing before ExitInstance.
            EXPECT_EQ(RunThroughEntry(), 1);
            EXPECT_EQ(app.started, std::optional<BOOL>(FALSE));
            EXPECT_EQ(FramesLeftStanding(host), 0);
        } else {
            ASSERT_TRUE(app.InitInstance());
            MSG message{};
            HWND frame = app.m_pMainWnd->m_hWnd;
            EXPECT_EQ(IsWindowVisible(frame), c.bCopy ? FALSE : TRUE);
            bool posted = PeekMessageA(&message, frame, kBModeStartMessage, kBModeStartMessage, PM_NOREMOVE);
            EXPECT_EQ(posted, c.bCopy);
            if (posted) {
                EXPECT_EQ(message.lParam, 7);
            }
            app.Run();
        }
        EXPECT_EQ(layer::RecordedCalls(), c.calls);
        EXPECT_EQ(LogLinesHolding(U8(u8" 終了 ")), c.closingBanners);
        if (c.message) {
            // A B-mode copy's job task (10, 222) is a stand-in here, which
            // says so in a message of its own.
            EXPECT_EQ(host.Messages().size(), c.bCopy ? 2u : 1u);
            EXPECT_EQ(host.LinesHolding(c.message).size(), 1u);
        } else {
            EXPECT_EQ(host.Messages(), std::vector<std::string>{});
        }
        if (first) first->CloseInstanceObjects();
        ClLogMgr::Release();
        ClSysEnvMgr::Release();
        layer::CloseLedgerStores();
    }
}

// A management database that stands there but cannot be read ends the start
// in the preparation, named to the user and logged, and the program ends as
// failed (exit code 1); whether a user was named or the books' session user
// would have been read, the file is left as it was, and no message says that
// no user was chosen. The kinds of file the core cannot read are its own
// table; here one of each road: SQLite refuses it, it is SQLite but not a
// management store, or a management store without a table.
namespace {

void Emptied(const std::filesystem::path& file)
{
    testsupport::WriteFileBytes(file, "");
}
void NotADatabase(const std::filesystem::path& file)
{
    testsupport::WriteFileBytes(file, std::string(4096, '\x5C'));
}
void AnotherProgramsDatabase(const std::filesystem::path& file)
{
    std::filesystem::remove(file);
    layer::store::Connection::Open(file, layer::store::OpenMode::Create)
        ->Execute("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')");
}
void ATableMissing(const std::filesystem::path& file)
{
    layer::store::Connection::Open(file, layer::store::OpenMode::Existing)->Execute("DROP TABLE menu");
}

}  // namespace

TEST_F(StartUp, AManagementDatabaseItCannotReadEndsTheStartAsFailed)
{
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path& file);
        const char* user;  // LEDGORA_USER, nullptr: the session user would be read
    };
    const Case cases[] = {
        {"an empty file", Emptied, nullptr},
        {"a file that is not a database", NotADatabase, "demo"},
        {"another program's database", AnotherProgramsDatabase, nullptr},
        {"a table missing", ATableMissing, nullptr},
    };
    const std::filesystem::path file = layer::ManagementDatabase();
    const std::string books = testsupport::ReadFileBytes(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptHost host;
        layer::SetProgramNameForTests("ledgora.exe");
        ScopedEnv user("LEDGORA_USER", c.user ? std::optional<std::string>(c.user) : std::nullopt);
        layer::CloseLedgerStores();
        testsupport::WriteFileBytes(file, books);
        c.damage(file);
        const std::string damaged = testsupport::ReadFileBytes(file);
        std::filesystem::remove(LogPath());

        ClLgrApp app;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.ExitInstance(), 1);

        ASSERT_EQ(host.Messages().size(), 1u);
        std::string named = U8(u8"次の管理データベースを読み込めません。<LF>") + testsupport::ZForm(file) +
                            U8(u8"<LF>プログラムを終了します。<LF><LF>(メッセージ番号: 10836)\"");
        EXPECT_NE(host.Messages().front().find(named), std::string::npos) << host.Messages().front();
        EXPECT_EQ(LogLinesHolding(U8(u8"NG :管理データベースCheck(3013)")), 1);
        EXPECT_EQ(testsupport::ReadFileBytes(file), damaged);
        ClLogMgr::Release();
        ClSysEnvMgr::Release();
    }
}

// What else the world holds before a start that ends later.
void UnknownUser(PreparationWorld& world)
{
    world.SetEnv("LEDGORA_USER", "nobody");
}
// The update library and the updater beside the program; a start of the
// updater is only recorded.
void UpdaterBeside(PreparationWorld& world)
{
    testsupport::WriteFileBytes(world.Program() / "updategate.dll", "");
    testsupport::WriteFileBytes(world.Program() / "updaterunner.exe", "updater stand-in");
    world.SetEnv("LEDGORA_LAUNCH_LOG", (world.Program().parent_path() / "launch.log").c_str());
}
// A copy of the program of type 5 (only such a program may run as one),
// started by its owner, whose copy managers never answer; and the same
// while a B-mode copy already runs.
void CopyStarted(const char* commandLine)
{
    layer::SetProgramNameForTests("ledgoraclinic25.exe");
    layer::SetCommandLineArguments(commandLine);
}
void SCopyStarted(PreparationWorld&)
{
    CopyStarted("/SMODE:1,1");
}
void BCopyStarted(PreparationWorld&)
{
    CopyStarted("/BMODE:7,0");
}
void BCopyStartedWhileOneRuns(PreparationWorld& world)
{
    BCopyStarted(world);
    // Its mapping is named for application type 5.
    ClSysEnvMgr::Initiate_ForApp(5, -1, -1);
    BCopyRuns(world);
    ClSysEnvMgr::Release();
}
// ... with a result text that would break out of the updater's quoted
// parameter: its start is refused and the failure shown.
void UpdaterRefused(PreparationWorld& world)
{
    UpdaterBeside(world);
    world.SetEnv("LEDGORA_UPDATEGATE_RESULT", "done\" /evil \"x");
}

// Every start that ends early tells whoever started the program how it
// ended: each code the preparation ends with, and each end after it, is a
// failure (exit status 1); only the ends the update chose (its updater
// started, or the library asking the program to end) keep 0. Each row
// shows which end it reached by the message shown or the log line left.
// The preparation never ends with 3003 (no step gives it), 3009 (the
// environment always names both schema versions) or 3015 (an S-mode copy
// makes no double-start check); 3011 belongs to the step before the frame.
TEST(StartUpEnds, AStartThatFailsEndsWithStatusOneAndOneTheUpdateChoseKeepsZero)
{
    struct Case {
        const char* name;
        void (*arrange)(PreparationWorld&);  // nullptr: a fresh world
        std::vector<std::pair<const char*, std::vector<int32_t>>> answers;
        int status;
        const char8_t* shown = nullptr;   // a text of the one message shown, nullptr: none
        const char8_t* logged = nullptr;  // a text of a log line, nullptr: not looked at
    };
    const char* const look = "ClLookMgr::Initiate";
    const char* const update = "updategate::OnlineUpdate";
    const char* const before = "ClInitiator::ExecuteBeforeMakeMainFrame";
    const char* const after = "ClInitiator::ExecuteAfterMakeMainFrame";
    const char8_t* const updateFailed = u8"オンラインアップデートに失敗しました。";
    const Case cases[] = {
        {"3001", ClockIn2036, {}, 1, u8"10832", u8"NG :システム日付Check(3001)"},
        {"3002", SameLogonUser, {}, 1, u8"10833", u8"NG :同一ログオンユーザー使用Check(3002)"},
        {"3004", InstanceRuns, {}, 1, u8"10834"},
        {"3005", InstanceEnding, {}, 1, u8"10835", u8"NG :二重起動Check2(3005)"},
        {"3006", RuntimeFolderUnusable, {}, 1, u8"(3006)", u8"NG :二重起動Check2(3006)"},
        {"3007", WorkFolderBlocked, {}, 1, u8"10838"},
        {"3008", TemplateMissing, {}, 1, u8"10838"},
        {"3010", LogBlocked, {}, 1, u8"10831"},
        {"3012", EnvFileUnwritable, {}, 1, u8"10839"},
        {"3013", MngDBUnreadable, {}, 1, u8"10836", u8"NG :管理データベースCheck(3013)"},
        {"3014", SCopyStarted, {}, 1, u8"10988"},
        {"3016", NoBooks, {}, 1, u8"10837"},
        {"3017", BCopyStarted, {}, 1, u8"10991"},
        {"3018", BCopyStartedWhileOneRuns, {}, 1},
        {"-1001", MappingCannotBeMade, {}, 1, nullptr, u8"NG :二重起動抑止処理1(-1001)"},
        {"look manager", nullptr, {{look, {5}}}, 1, u8"(エラーコード: 5)"},
        {"updater started", UpdaterBeside, {{update, {0}}}, 0},
        {"library ends the program", UpdaterBeside, {{update, {-9}}}, 0},
        {"library asks to end, updater refused", UpdaterRefused, {{update, {2}}}, 1, updateFailed},
        {"login refused", UnknownUser, {}, 1, u8"10042"},
        {"step before the frame", nullptr, {{before, {3011, 5}}}, 1},
        {"update before the frame", UpdaterBeside, {{before, {3011}}, {update, {-1, 0}}}, 0},
        {"-9 before the frame", UpdaterBeside, {{before, {3011}}, {update, {-1, -9}}}, 0},
        {"refused before the frame", UpdaterRefused, {{before, {3011}}, {update, {-1, 2}}}, 1, updateFailed},
        {"step after the frame", nullptr, {{after, {5}}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreparationWorld world("ledgora.exe", kBooks);
        ScriptHost host;
        if (c.arrange) c.arrange(world);
        for (const auto& [call, answers] : c.answers) layer::ScriptAnswers(call, answers);
        for (MSG stale; PeekMessageA(&stale, HWND(), 0, 0, PM_REMOVE);) {
        }
        {
            StartNotingApp app;
            EXPECT_EQ(RunThroughEntry(), c.status);
            EXPECT_EQ(app.started, std::optional<BOOL>(FALSE));
        }
        EXPECT_EQ(FramesLeftStanding(host), 0);
        if (c.shown) {
            EXPECT_EQ(host.Messages().size(), 1u);
            EXPECT_EQ(host.LinesHolding(c.shown).size(), 1u);
        } else {
            EXPECT_EQ(host.Messages(), std::vector<std::string>{});
        }
        if (c.logged) {
            std::optional<std::string> log = world.Log();
            ASSERT_TRUE(log.has_value());
            EXPECT_NE(log->find(U8(c.logged)), std::string::npos) << *log;
        }
        layer::SetCommandLineArguments("");
        layer::CloseLedgerStores();
    }
}

// The copy options are read only without "/F" (any "/F…" counts) and only a
// program of type 5 may run as a copy: the calls up to the preparation show
// which parser asked whether a copy is allowed and how the preparation was
// started; an S-mode copy hands its numbers on. A value shorter than four
// characters is no option at all (nothing is asked, an ordinary start), and
// the B-mode numbers are read as ":first,second", the second only after a
// comma that follows the first directly (so no "Lgr Interrupted." here).
TEST_F(StartUp, CopyOptionsAreTakenOnlyWithoutFAndOnlyByTypeFive)
{
    const Calls sManagers = {kManagers[0], kManagers[1]};
    const Calls bManagers = {kManagers[2], kManagers[3]};
    const Calls typeTwoAllowed = {"ClSysEnvMgr::Initiate_ForApp 2 -1 -1", "ClVerdaMgr::Initiate",
                                  "ClSysEnvMgr::Terminate", "ClSysEnvMgr::Release", "ClVerdaMgr::Release"};
    struct Case {
        const char* program;
        const char* commandLine;
        Calls upToPreparation;  // the calls before the support take-over
        const char* copyCall;   // a call that shows the copy's numbers, nullptr: none
        int32_t sModeNo;
    };
    const Calls ordinaryTypeFive = Join({kManagers, {"ClSysEnvMgr::Initiate_ForApp 5 -1 -1"}});
    const Case cases[] = {
        {"ledgoraclinic25.exe", "/F /SMODE:1,1,4 /BMODE:7,1", ordinaryTypeFive, nullptr, 0},
        {"ledgoraclinic25.exe", "/FOO /BMODE:7,1", ordinaryTypeFive, nullptr, 0},
        {"ledgoraclinic25.exe", "/SMODE:3,2",
         Join({sManagers, kCopyAllowed, bManagers, {"ClSysEnvMgr::Initiate_ForApp 5 0 -1"}}),
         "ClDataMgr::ChangeData 3 2 1 1", 0},
        {"ledgora.exe", "/SMODE:1,1,4 /BMODE:7,1",
         Join({sManagers,
               typeTwoAllowed,
               bManagers,
               typeTwoAllowed,
               {"ClSysEnvMgr::Initiate_ForApp 2 -1 -1"}}),
         nullptr, 0},
        {"ledgoraclinic25.exe", "/SMODE:1", ordinaryTypeFive, nullptr, 0},
        {"ledgoraclinic25.exe", "/BMODE:7", ordinaryTypeFive, nullptr, 0},
        {"ledgoraclinic25.exe", "/BMODE:7x,1",
         Join({kManagers, kCopyAllowed, {"ClSysEnvMgr::Initiate_ForApp 5 -1 0"}}),
         "ClBModeChildMgr::SetDestWnd 7", 0},
        // Three characters are still too short, though a copy could read
        // numbers from them.
        {"ledgoraclinic25.exe", "/SMODE:3,", ordinaryTypeFive, nullptr, 0},
        // Digits after something other than a comma are no second number.
        {"ledgoraclinic25.exe", "/BMODE:7x1",
         Join({kManagers, kCopyAllowed, {"ClSysEnvMgr::Initiate_ForApp 5 -1 0"}}),
         "ClBModeChildMgr::SetDestWnd 7", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        ScriptHost host;
        layer::SetProgramNameForTests(c.program);
        layer::SetCommandLineArguments(c.commandLine);
        layer::ScriptAnswers("ClSModeChildMgr::GetOwnerStatus", {1});
        layer::ScriptAnswers("ClBModeChildMgr::GetOwnerStatus", {1});
        for (MSG stale; PeekMessageA(&stale, HWND(), 0, 0, PM_REMOVE);) {
        }
        layer::ClearRecordedCalls();
        ClLgrApp app;
        if (app.InitInstance()) {
            EXPECT_EQ(app.m_nSModeNo, c.sModeNo);
            app.Run();
        } else {
            ADD_FAILURE() << "start-up ended early";
            if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
            app.ExitInstance();
        }
        Calls calls = layer::RecordedCalls();
        auto preparation = std::find(calls.begin(), calls.end(), "ClSettingInheritor::TakeOverSupportInf");
        EXPECT_EQ(Calls(calls.begin(), preparation), c.upToPreparation);
        if (c.copyCall) {
            EXPECT_NE(std::find(calls.begin(), calls.end(), c.copyCall), calls.end());
        }
        EXPECT_EQ(host.LinesHolding(u8"Lgr Interrupted.").size(), 0u);
        ClLogMgr::Release();
        ClSysEnvMgr::Release();
        layer::ClearScriptedAnswers();
        layer::CloseLedgerStores();
    }
}

namespace {

// The message whose handling throws, as a handler that fails would.
constexpr UINT kFailingMessage = WM_APP + 7;

// What a close of the frame does before it is handled. A message it brings
// is posted then, so it comes after that close: the failing message, or a
// close of the frame that no error asked for (as the user's own).
enum class CloseDoes { Nothing, Throws, BringsAFailure, BringsAnotherClose };

// The application of the test: the failing message throws; the closes of
// the frame do what `closes` says, in the order they come (past its end,
// nothing). It notes how many tasks are open as each close comes, before
// the close's own deletion of the tasks can run.
class FailingApp : public ClLgrApp {
public:
    std::vector<CloseDoes> closes;
    std::vector<size_t> tasksOpenAtClose;

    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == kFailingMessage) throw std::runtime_error("a handler failed");
        if (msg->message == WM_CLOSE && m_pMainWnd && msg->hwnd == m_pMainWnd->m_hWnd) {
            const size_t index = tasksOpenAtClose.size();
            tasksOpenAtClose.push_back(ClTaskMgr::OpenTasks().size());
            switch (index < closes.size() ? closes[index] : CloseDoes::Nothing) {
                case CloseDoes::Nothing:
                    break;
                case CloseDoes::Throws:
                    throw std::runtime_error("the close failed");
                case CloseDoes::BringsAFailure:
                    ::PostMessageA(msg->hwnd, kFailingMessage, 0, 0);
                    break;
                case CloseDoes::BringsAnotherClose:
                    ::PostMessageA(msg->hwnd, WM_CLOSE, 0, 0);
                    break;
            }
        }
        return ClLgrApp::PreTranslateMessage(msg);
    }
};

// The host that notes, as each message box shows, whether the frame takes
// input.
class FrameWatchingHost : public ScriptHost {
public:
    HWND frame{};
    std::vector<bool> frameEnabledAtMessage;

    int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) override
    {
        frameEnabledAtMessage.push_back(IsWindowEnabled(frame) != FALSE);
        return ScriptHost::MessageBox(owner, text, caption, type);
    }
};

size_t CountOf(const Calls& calls, const std::string& call)
{
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace

// An unexpected error is told with the frame enabled again (a modal window
// left it disabled), the tasks deleted before the close comes and the frame
// asked to close, and the program then exits with 1 however it ends: by that
// close; by the loop's end when the close throws in its turn (asking again
// would repeat it for ever); by a close after a second error that came before
// the first close, which is told as the first was; by a later close, after
// the user refused the first and a second error was told again, also when
// that error escapes a close no error asked for (it is told, not taken for
// the refused one, and its own close ends the program). The frame
// told of an error by the libraries ends the same way. The task open when
// the error came is gone even where the frame still stands.
TEST_F(StartUp, AnUnexpectedErrorIsToldAndTheProgramThenEndsWithStatusOne)
{
    struct Case {
        const char* name;
        std::vector<UINT> posted;  // the messages that bring the errors
        std::vector<CloseDoes> closes;
        std::vector<int32_t> exitAnswers;  // the exit question's: 6 yes, 7 no
        size_t told;                       // how often the error was shown
        size_t asked;                      // how often the exit question was asked
        bool frameClosed;
    };
    const Case cases[] = {
        {"a handler throws once", {kFailingMessage}, {}, {6}, 1, 1, true},
        {"the close it asks for throws too", {kFailingMessage}, {CloseDoes::Throws}, {}, 1, 0, false},
        {"two handlers throw before the close", {kFailingMessage, kFailingMessage}, {}, {6}, 2, 1, true},
        {"the close refused, then a handler throws again",
         {kFailingMessage},
         {CloseDoes::BringsAFailure},
         {7, 6},
         2,
         2,
         true},
        {"the close refused, then a close no error asked for throws",
         {kFailingMessage},
         {CloseDoes::BringsAnotherClose, CloseDoes::Throws},
         {7, 6},
         2,
         2,
         true},
        // Each error's close is counted: the second is still one an error
        // asked for when the first was refused.
        {"two errors before the close, the first refused, the second throws",
         {kFailingMessage, kFailingMessage},
         {CloseDoes::Nothing, CloseDoes::Throws},
         {7},
         2,
         1,
         false},
        // A refused close does not forget that an error was told.
        {"the close refused, then a close no error asked for",
         {kFailingMessage},
         {CloseDoes::BringsAnotherClose},
         {7, 6},
         1,
         2,
         true},
        {"the frame told of an error", {UM_FATALEXIT}, {}, {6}, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameWatchingHost host;
        layer::SetProgramNameForTests("ledgora.exe");
        layer::ScriptAnswers("ClEndMgr::ExecExitConfirmMsg", c.exitAnswers);
        for (MSG stale; PeekMessageA(&stale, HWND(), 0, 0, PM_REMOVE);) {
        }
        layer::ClearRecordedCalls();
        FailingApp app;
        app.closes = c.closes;
        ASSERT_TRUE(app.InitInstance());
        const HWND frame = app.m_pMainWnd->m_hWnd;
        host.frame = frame;
        ASSERT_EQ(ClTaskMgr::CreateTask(1, 10, nullptr, 0, 0), 0);
        ASSERT_FALSE(ClTaskMgr::OpenTasks().empty());
        EnableWindow(frame, FALSE);
        for (UINT message : c.posted) ASSERT_TRUE(PostMessageA(frame, message, 0, 0));

        EXPECT_EQ(app.Run(), 1);
        EXPECT_EQ(host.LinesHolding(u8"予期せぬエラーが発生しました。<LF>プログラムを終了します。").size(),
                  c.told);
        EXPECT_EQ(host.frameEnabledAtMessage, std::vector<bool>(c.told, true));
        EXPECT_FALSE(app.tasksOpenAtClose.empty());
        EXPECT_EQ(app.tasksOpenAtClose, std::vector<size_t>(app.tasksOpenAtClose.size(), 0u));
        EXPECT_TRUE(ClTaskMgr::OpenTasks().empty());
        const Calls calls = layer::RecordedCalls();
        EXPECT_EQ(CountOf(calls, "ClEndMgr::ExecExitConfirmMsg"), c.asked);
        EXPECT_EQ(CountOf(calls, "ClTerminator::Execute"), 1u) << "ExitInstance runs once";
        EXPECT_EQ(IsWindow(frame) == FALSE, c.frameClosed);
        if (IsWindow(frame)) app.m_pMainWnd->DestroyWindow();
        ClLogMgr::Release();
        ClSysEnvMgr::Release();
        layer::ClearScriptedAnswers();
        layer::CloseLedgerStores();
    }
}

}  // namespace lgr_app_test
