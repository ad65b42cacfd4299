// The bank-statement command and its link: the local route (not installed,
// the exact command line, a second command before the hello, a known
// window raised), the online route's login matrix, the handlers of the
// program's requests, and a real bank-statement peer talking to a window.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <bankfeedlib/bankfeedlib.h>
#include <noticedesk/msg_mgr.h>
#include <remoteledger/ilgr_mgr.h>
#include <sharedground/answers.h>
#include <sharedground/data_mgr.h>
#include <sharedground/task_mgr.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/call_record.h>
#include <win32/module.h>
#include <win32/process.h>
#include <win32/registry.h>
#include <win32/window_host.h>

#include <services/bank_feed_lib.h>
#include "bank_feed_link.h"
#include "h160_proc.h"
#include "lgr_app.h"
#include "main_frame.h"
#include "resource.h"
#include "task_tables.h"

namespace bank_feed_test {

namespace fs = std::filesystem;
using testsupport::ScopedEnv;
using testsupport::U8;

namespace {

// The registry key whose InstallFolder value names the bank-statement program's folder.
constexpr const char* kRegistration = "SOFTWARE\\Zamuro\\Wexo\\Registration";

// `online` becomes the company's online= value and `route` the value of aux 22. The local-route
// tests pass route 0 and the online-route test route 1.
std::u8string Books(int route, int online)
{
    auto number = [](int n) {
        std::string text = std::to_string(n);
        return std::u8string(text.begin(), text.end());
    };
    return u8"user demo\nsession demo\nselect demo dataset=1\ncompany 3 \"みどり\" online=" + number(online) +
           u8"\ndataset 1 \"本店\"\ncompany-no 3\nfiscal-year 2025-04-01 2026-03-31\naux 22 " +
           number(route) + u8"\n";
}

class BankFeed : public ::testing::Test {
protected:
    // env_ is declared before launchLog_, so its root exists when LEDGORA_LAUNCH_LOG is pointed at
    // launch.log there. Starts are then written to that file, which Launched reads.
    BankFeed() : launchLog_("LEDGORA_LAUNCH_LOG", (env_.root() / "launch.log").string())
    {
        // The task tables are handed to the task manager before the frame is made.
        ClTaskMgr::SetTCBGrp(TaskTables());
        frame_ = new ClMainFrame;
        app_.m_pMainWnd = frame_;
        EXPECT_TRUE(frame_->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW));
        // Cleared after the frame is loaded, so the frame's own calls and answers are not seen by
        // the tests.
        layer::ClearRecordedCalls();
        layer::ClearScriptedAnswers();
    }
    ~BankFeed() override
    {
        if (app_.m_pMainWnd) app_.m_pMainWnd->DestroyWindow();
        layer::ClearScriptedAnswers();
        layer::SetILgrLoginParameter(0, "", "");
        layer::SetProgramFolderForTests({});
        bankfeedlib::Register();
        // Released so the next test's books are loaded anew.
        ClDataMgr::Release();
    }

    void Books(int route, int online = 0)
    {
        // ASSERT_NO_FATAL_FAILURE only returns from this helper; the calling test goes on after a
        // failed build.
        ASSERT_NO_FATAL_FAILURE(testsupport::BuildBooks(env_, bank_feed_test::Books(route, online)));
    }

    // The program installed in "bank\" of the test's drive C:, as the
    // registry names it.
    std::string Install(bool withProgram = true)
    {
        fs::create_directories(env_.root() / "bank");
        if (withProgram) testsupport::WriteFileBytes(env_.root() / "bank" / "Pursefeed.exe", "");
        // The trailing backslash matters: the launch line is this folder followed directly by
        // "Pursefeed.exe".
        std::string folder = testsupport::ZForm(env_.root() / "bank") + "\\";
        EXPECT_TRUE(layer::RegistryStore::Set(HKEY_LOCAL_MACHINE, kRegistration, "InstallFolder", folder));
        return folder;
    }

    std::string Launched() const
    {
        std::error_code error;
        // An empty string means nothing was started, because the file is only written by a start.
        return fs::exists(env_.root() / "launch.log") ? testsupport::ReadFileBytes(env_.root() / "launch.log")
                                                      : "";
    }
    // A new command object runs each time. The link it uses is app_.m_BankFeedLink, so the link's
    // state carries over between commands.
    int32_t RunCommand()
    {
        ClH160Proc command;
        return command.Execute();
    }
    // The recorded calls that start with `prefix`, in the order they were made.
    std::vector<std::string> Calls(std::string_view prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& call : layer::RecordedCalls())
            if (call.starts_with(prefix)) found.push_back(call);
        return found;
    }

    testsupport::LedgoraEnv env_;
    ScopedEnv launchLog_;
    testsupport::ScriptHost host_;
    ClLgrApp app_;
    ClMainFrame* frame_;
};

// Writes the handle's four bytes lowest first, each as two upper-case hex digits. For example,
// 0x000A1B2C gives "2C1B0A00".
std::string HandleText(uint32_t handle)
{
    // Eight hex digits plus the terminating zero.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", handle & 0xFF, (handle >> 8) & 0xFF,
                  (handle >> 16) & 0xFF, handle >> 24);
    return text;
}

// Two hex digits per byte: the text of a 16-byte id whose bytes are all zero.
const std::string kZeroIdText(32, '0');

TEST_F(BankFeed, LocalRouteWithoutTheProgramShowsNotInstalledAndStartsNothing)
{
    Books(0);
    struct Case {
        const char* name;
        bool registry;
        bool emptyValue;
        bool program;
    } cases[] = {
        {"no registry value", false, false, false},
        {"empty registry value", true, true, false},
        {"program file missing from the folder", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is deleted first so one case's install does not carry into the next.
        layer::RegistryStore::Delete(HKEY_LOCAL_MACHINE, kRegistration, "InstallFolder");
        if (c.registry) Install(c.program);
        if (c.emptyValue) layer::RegistryStore::Set(HKEY_LOCAL_MACHINE, kRegistration, "InstallFolder", "");
        size_t shown = host_.Messages().size();
        // Only the recorded error -21101 and message 28558 show the failure, and state 0 shows the
        // link was never started.
        EXPECT_EQ(RunCommand(), 0) << "the local route answers 0 whatever happened";
        EXPECT_EQ(layer::LastRecordedError().code, -21101);
        ASSERT_EQ(host_.Messages().size(), shown + 1);
        EXPECT_NE(host_.Messages().back().find(U8(u8"メッセージ番号: 28558")), std::string::npos);
        EXPECT_EQ(Launched(), "");
        EXPECT_EQ(app_.m_BankFeedLink.GetState(), 0);
    }
}

TEST_F(BankFeed, LocalRouteStartsTheProgramOnceAndRefusesASecondStartBeforeItsHello)
{
    Books(0);
    std::string folder = Install();
    EXPECT_EQ(RunCommand(), 0);
    // The launch arguments are /M1, the three ids after /O, /P and /D, and the owner window's
    // handle after /H.
    std::string params = "/M1 /O" + kZeroIdText + " /P" + kZeroIdText + " /D" + kZeroIdText + " /H" +
                         HandleText(frame_->GetSafeHwnd().value);
    std::string line = "ShellExecuteEx\topen\t" + folder + "Pursefeed.exe\t" + params + "\t\t1\n";
    EXPECT_EQ(Launched(), line);
    // State 1 is a launched program that has not said hello yet. The frame is kept as its owner
    // window.
    EXPECT_EQ(app_.m_BankFeedLink.GetState(), 1);
    EXPECT_EQ(app_.m_BankFeedLink.GetOwnerWindow(), frame_->GetSafeHwnd());
    EXPECT_TRUE(host_.Messages().empty());

    // The started program cannot be opened by its id (a recorded start has
    // none): it counts as still running.
    EXPECT_EQ(RunCommand(), 0);
    EXPECT_EQ(layer::LastRecordedError().code, -21102);
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_NE(host_.Messages()[0].find(U8(u8"メッセージ番号: 10589")), std::string::npos);
    EXPECT_EQ(Launched(), line) << "nothing started a second time";
}

TEST_F(BankFeed, LaunchNamesTheIdsInUpperCaseAndTheOwnerLowestByteFirst)
{
    std::string folder = Install();
    unsigned char owner[16], passbook[16], detail[16];
    // Owner bytes A0–AF, passbook 00–0F, detail F0–FF. These show upper-case hex in byte order,
    // and the handle 0x000A1B2C gives "2C1B0A00" after /H.
    for (int i = 0; i < 16; ++i) {
        owner[i] = static_cast<unsigned char>(0xA0 + i);
        passbook[i] = static_cast<unsigned char>(i);
        detail[i] = static_cast<unsigned char>(0xF0 | i);
    }
    BankFeedLink link;
    EXPECT_EQ(link.Launch(owner, passbook, detail, HWND(0x000A1B2Cu)), 0);
    EXPECT_EQ(Launched(),
              "ShellExecuteEx\topen\t" + folder +
                  "Pursefeed.exe\t/M1 /OA0A1A2A3A4A5A6A7A8A9AAABACADAEAF "
                  "/P000102030405060708090A0B0C0D0E0F /DF0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF /H2C1B0A00\t\t1\n");
    EXPECT_EQ(layer::LastRecordedError().code, 0);

    // Refusals: a known peer window, no owner, no install folder.
    BankFeedLink refused;
    // After a hello naming a window, the link knows a peer and refuses to launch with -1004.
    StBANKFEEDEVENTDATA hello{};
    hello.window = 0x00070001;
    COPYDATASTRUCT request{kBankFeedHello, sizeof hello, &hello};
    refused.OnHello(&request);
    EXPECT_EQ(refused.Launch(owner, passbook, detail, HWND(1u)), -1004);
    BankFeedLink noOwner;
    // A null owner window is refused with -1003.
    EXPECT_EQ(noOwner.Launch(owner, passbook, detail, HWND()), -1003);
    layer::RegistryStore::Delete(HKEY_LOCAL_MACHINE, kRegistration, "InstallFolder");
    // With the install folder's value deleted, the launch fails with -21101 and records that code.
    EXPECT_EQ(noOwner.Launch(owner, passbook, detail, HWND(1u)), -21101);
    EXPECT_EQ(layer::LastRecordedError().code, -21101);
}

TEST_F(BankFeed, HandlersTakeTheirFieldsAndRefuseShortData)
{
    // Every case starts from a launched program (state 1, no window yet);
    // with `helloFirst` its hello (window 0x10001) came before.
    struct Case {
        const char* name;
        bool helloFirst;
        uint32_t kind;
        int32_t window;
        int32_t result;
        // 56 is the full record. A hello of 52 bytes and a result of 55 are both refused with
        // -1003.
        DWORD size;  // bytes of the record sent; 0 sends no data at all
        int32_t expected;
        int state;
        uint32_t peerWindow;
        bool shows10589;
    } cases[] = {
        {"hello", false, 11, 0x00050002, 0, 56, 0, 2, 0x00050002, false},
        {"hello without a window", false, 11, 0, 0, 56, -1000, 1, 0, false},
        {"hello short of the record", false, 11, 0x00050002, 0, 52, -1003, 1, 0, false},
        {"hello without data", false, 11, 0x00050002, 0, 0, -1003, 1, 0, false},
        {"result 1", true, 12, 0, 1, 56, -5100, 3, 0x10001, false},
        {"result 2", true, 12, 0, 2, 56, -21102, 3, 0x10001, true},
        {"result 0", true, 12, 0, 0, 56, -1000, 3, 0x10001, false},
        {"result short of its code", true, 12, 0, 1, 55, -1003, 2, 0x10001, false},
        {"reset", true, 13, 0, 0, 56, 0, 4, 0, false},
    };
    Install();
    // Static so the same zero ids serve every case.
    static const unsigned char zero[16] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BankFeedLink link;
        ASSERT_EQ(link.Launch(zero, zero, zero, frame_->GetSafeHwnd()), 0);
        ASSERT_EQ(link.GetState(), 1);
        // Kept to show that no handler replaces or forgets the process.
        HANDLE process = link.GetPeerProcess();
        if (c.helloFirst) {
            StBANKFEEDEVENTDATA hello{};
            hello.window = 0x10001;
            COPYDATASTRUCT request{kBankFeedHello, sizeof hello, &hello};
            ASSERT_EQ(link.OnHello(&request), 0);
        }
        size_t shown = host_.Messages().size();
        StBANKFEEDEVENTDATA event{};
        event.window = c.window;
        event.result = c.result;
        // A size of 0 also passes no data pointer.
        COPYDATASTRUCT request{c.kind, c.size, c.size ? &event : nullptr};
        // Kinds 11, 12 and 13 go to the hello, result and reset handlers.
        int32_t got = c.kind == 11   ? link.OnHello(&request)
                      : c.kind == 12 ? link.OnResult(&request)
                                     : link.OnReset(&request);
        EXPECT_EQ(got, c.expected);
        // Each handler records its answer as the last error. A nonzero answer names "UtyPFEvent"
        // as the source.
        EXPECT_EQ(layer::LastRecordedError().code, c.expected);
        if (c.expected != 0) {
            EXPECT_EQ(layer::LastRecordedError().source, "UtyPFEvent");
        }
        // Hello moves the link to state 2. Result moves it to 3 whatever its code: 1 answers
        // -5100, 2 answers -21102 with message 10589, 0 answers -1000. Reset moves it to 4 and
        // forgets the peer window.
        EXPECT_EQ(link.GetState(), c.state);
        EXPECT_EQ(link.GetPeerWindow().value, c.peerWindow);
        EXPECT_EQ(link.GetOwnerWindow(), frame_->GetSafeHwnd()) << "only Clear forgets the owner";
        EXPECT_EQ(link.GetPeerProcess(), process) << "only Clear forgets the process";
        ASSERT_EQ(host_.Messages().size(), shown + (c.shows10589 ? 1 : 0));
        if (c.shows10589) {
            EXPECT_NE(host_.Messages().back().find(U8(u8"メッセージ番号: 10589")), std::string::npos);
        }
    }
    BankFeedLink link;
    // Without a request at all, each handler answers -1003.
    EXPECT_EQ(link.OnHello(nullptr), -1003);
    EXPECT_EQ(link.OnResult(nullptr), -1003);
    EXPECT_EQ(link.OnReset(nullptr), -1003);
}

TEST_F(BankFeed, AProgramKnownByItsWindowIsRestoredAndAfterAResetNothingMoves)
{
    Books(0);
    Install();
    layer::WindowRequest request;
    request.className = "Pursefeed";
    request.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    // A minimized window of class "Pursefeed" takes the part of the running program's window.
    HWND peer = layer::CreateLayerWindow(request);
    ASSERT_TRUE(peer);
    ShowWindow(peer, SW_MINIMIZE);
    BankFeedLink& link = app_.m_BankFeedLink;
    ASSERT_EQ(RunCommand(), 0);
    std::string firstStart = Launched();
    StBANKFEEDEVENTDATA hello{};
    hello.window = static_cast<int32_t>(peer.value);
    COPYDATASTRUCT helloRequest{kBankFeedHello, sizeof hello, &hello};
    ASSERT_EQ(link.OnHello(&helloRequest), 0);

    // With the peer's window known, a second command restores that window instead of starting
    // again.
    EXPECT_EQ(RunCommand(), 0);
    EXPECT_FALSE(IsIconic(peer)) << "the running program's window is restored";
    EXPECT_EQ(Launched(), firstStart);

    // After a reset the process is still known (and, being a recorded
    // start, cannot be opened: it runs on): nothing starts, nothing is raised.
    COPYDATASTRUCT reset{kBankFeedReset, sizeof hello, &hello};
    ASSERT_EQ(link.OnReset(&reset), 0);
    ShowWindow(peer, SW_MINIMIZE);
    EXPECT_EQ(RunCommand(), 0);
    EXPECT_TRUE(IsIconic(peer));
    EXPECT_EQ(Launched(), firstStart);
    EXPECT_TRUE(host_.Messages().empty());

    // A window that is gone: the link is cleared and the program started anew.
    ASSERT_EQ(link.OnHello(&helloRequest), 0);
    // Once the known window is destroyed, the command clears the link and launches again, and the
    // launch log holds the start twice.
    DestroyWindow(peer);
    EXPECT_EQ(RunCommand(), 0);
    EXPECT_EQ(Launched(), firstStart + firstStart);
    EXPECT_EQ(link.GetState(), 1);
}

TEST_F(BankFeed, OnlineRouteHandsTheLoginOfAnAccountingOfficeToTheLibrary)
{
    // bankfeedlib beside the program.
    fs::create_directories(env_.root() / "prog");
    // The program folder is set to where bankfeedlib.dll was written, so the online route can find
    // the library there.
    layer::SetProgramFolderForTests(env_.root() / "prog");
    testsupport::WriteFileBytes(env_.root() / "prog" / "bankfeedlib.dll", "");
    const std::string zeros = std::string(32, '0');
    const std::string ids = " " + zeros + " " + zeros + " " + zeros;
    struct Case {
        const char* name;
        int online;
        int32_t login;
        int32_t userClass;
        bool loginCalled;
        const char* jump;
    } cases[] = {
        {"data set not online-linked: no login", 0, 0, 2, false, "0 [] [] 0"},
        {"accounting office", 1, 0, ILGR_USERCLASS_ACCOUNTINGOFFICE, true, "7 [office-7] [token] 0"},
        {"ordinary user", 3, 0, 1, true, "0 [] [] 0"},
        {"login cancelled", 2, 1, ILGR_USERCLASS_ACCOUNTINGOFFICE, true, "0 [] [] 0"},
        {"login failing", 1, -1000, ILGR_USERCLASS_ACCOUNTINGOFFICE, true, "0 [] [] 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Released so each case's books, with its own online value, are loaded anew.
        ClDataMgr::Release();
        Books(1, c.online);
        layer::ClearRecordedCalls();
        layer::ClearScriptedAnswers();
        layer::ScriptAnswers("ClILgrMgr::Login", {c.login});
        layer::ScriptAnswers("ClILgrMgr::UserClass", {c.userClass});
        layer::SetILgrLoginParameter(7, "office-7", "token");
        EXPECT_EQ(RunCommand(), 0);
        EXPECT_EQ(Calls("ClILgrMgr::Login").size(), c.loginCalled ? 1u : 0u);
        // The jump is made exactly once per command, with the three zero ids appended.
        EXPECT_EQ(Calls("bankfeedlib::KCAuthSyncJump"),
                  (std::vector<std::string>{"bankfeedlib::KCAuthSyncJump " + std::string(c.jump) + ids}));
        EXPECT_EQ(Launched(), "") << "the online route starts no program";
    }

    // The library's failure, and a library that is too old.
    layer::ScriptAnswers("bankfeedlib::KCAuthSyncJump", {3});
    // A jump answer of 3 makes the command answer -1000.
    EXPECT_EQ(RunCommand(), -1000);
    // A library version of 19999 makes the command answer -1000 before any jump is made.
    layer::ScriptAnswers("bankfeedlib::GetAPIVersionWm", {19999});
    layer::ClearRecordedCalls();
    EXPECT_EQ(RunCommand(), -1000);
    EXPECT_TRUE(Calls("bankfeedlib::KCAuthSyncJump").empty());
}

TEST_F(BankFeed, LibraryGateAcceptsVersionsFrom20000AndPrefersTheSharedCopy)
{
    fs::path program = env_.root() / "prog";
    fs::path common = env_.root() / "Common Files" / "Zamuro Shared" / "Common";
    fs::create_directories(program);
    layer::SetProgramFolderForTests(program);
    ClUtyBankFeedLib library;
    char path[261];
    // Filled with 'x' so the test can see that a failing lookup still empties the path.
    std::memset(path, 'x', sizeof path);
    EXPECT_EQ(library.GetLibPath(path), -1);
    EXPECT_STREQ(path, "");
    EXPECT_EQ(library.Load(), -1);

    testsupport::WriteFileBytes(program / "bankfeedlib.dll", "");
    EXPECT_EQ(library.GetLibPath(path), 0);
    EXPECT_EQ(std::string(path), testsupport::ZForm(program / "bankfeedlib.dll"));
    fs::create_directories(common);
    testsupport::WriteFileBytes(common / "bankfeedlib.dll", "");
    // When both copies exist, the path names the shared copy.
    EXPECT_EQ(library.GetLibPath(path), 0);
    EXPECT_EQ(std::string(path), testsupport::ZForm(common / "bankfeedlib.dll")) << "the shared copy wins";

    struct Case {
        const char* name;
        int mode;
        int versionWm;
        int version;
        bool withVersionEntry;
        int32_t load;
        int got;
    } cases[] = {
        {"19999 refused", 0, 19999, 0, true, -1, 19999},
        {"20000 accepted", 0, 20000, 0, true, 0, 20000},
        {"no version entry counts as 10000", 0, 0, 0, false, -1, 10000},
        {"install copy: GetAPIVersion above 0", 1, 5, 1, true, 0, 1},
        {"install copy: GetAPIVersion 0 refused", 1, 30000, 0, true, -1, 0},
    };
    // A library in the install folder, whose registry value names the folder but with no program
    // file, for the mode 1 cases.
    fs::create_directories(env_.root() / "bank");
    testsupport::WriteFileBytes(env_.root() / "bank" / "bankfeedlib.dll", "");
    Install(false);
    // Static because the entries below are captureless lambdas converted to plain function
    // pointers, which can reach statics but cannot capture.
    static int versionWm = 0;
    static int version = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        versionWm = c.versionWm;
        version = c.version;
        bankfeedlib::VersionEntry wm = [](int* v) { *v = versionWm; };
        bankfeedlib::VersionEntry plain = [](int* v) { *v = version; };
        std::vector<layer::LibraryEntry> entries = {{"GetAPIVersion", reinterpret_cast<FARPROC>(plain)}};
        if (c.withVersionEntry) entries.push_back({"GetAPIVersionWm", reinterpret_cast<FARPROC>(wm)});
        // Registers the library under its file name with these entries, replacing the previous
        // iteration's.
        layer::RegisterBuiltInLibrary("bankfeedlib.dll", entries);
        ClUtyBankFeedLib gate;
        gate.SetMode(c.mode);
        EXPECT_EQ(gate.Load(), c.load);
        EXPECT_EQ(gate.GetVersion(), c.got);
        EXPECT_EQ(gate.IsLoaded(), c.load == 0);
        // A loaded gate keeps exactly one library. A refused one keeps none.
        EXPECT_EQ(layer::LoadedLibraries().size(), c.load == 0 ? 1u : 0u) << "a refused library is freed";
        unsigned char id[16] = {};
        // The entries lack KCAuthSyncJump, so the call answers -1.
        EXPECT_EQ(gate.KCAuthSyncJump(0, "", "", 0, id, id, id), -1) << "no entry KCAuthSyncJump";
    }
    // Once every gate has gone out of scope, no library stays loaded.
    EXPECT_TRUE(layer::LoadedLibraries().empty());
}

// Hands the program's requests to the link as the main frame does, and only
// when they come from a window of the launched program's process.
class FrameStandIn : public layer::WindowHandler {
public:
    explicit FrameStandIn(BankFeedLink& link) : link_(link) {}
    // Messages other than WM_COPYDATA go to the default handler. For WM_COPYDATA, wParam carries
    // the sending window, which IsFromPeer checks.
    LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_COPYDATA) return DefWindowProcA(hwnd, message, wParam, lParam);
        const auto* request = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (!link_.IsFromPeer(HWND(static_cast<uint32_t>(wParam)))) {
            // A refused request is counted and answered 0 without reaching the link.
            ++refused;
            return 0;
        }
        // Only accepted requests are recorded, in arrival order.
        kinds.push_back(request->dwData);
        switch (request->dwData) {
            case kBankFeedHello:
                return link_.OnHello(request);
            case kBankFeedResult:
                return link_.OnResult(request);
            case kBankFeedReset:
                return link_.OnReset(request);
            default:
                return 0;
        }
    }
    int refused = 0;
    std::vector<uint32_t> kinds;

private:
    BankFeedLink& link_;
};

TEST_F(BankFeed, TheRealProgramSaysHelloResultAndResetFromItsOwnWindow)
{
    // With the launch log unset, Launch starts a real process instead of writing a line to the
    // log.
    ScopedEnv noLog("LEDGORA_LAUNCH_LOG", std::nullopt);
    ScopedEnv peers("LEDGORA_PEERS", PURSEFEED_FOLDER);
    fs::path script = env_.root() / "pursefeed.txt";
    // The program's script: hello, result 1, reset, then wait until the owner window is gone.
    testsupport::WriteFileBytes(script, "hello\nresult 1\nreset\nwait-owner-gone\n");
    ScopedEnv scriptEnv("LEDGORA_PURSEFEED_SCRIPT", script.string());
    Install();

    BankFeedLink link;
    FrameStandIn frame(link);
    layer::WindowRequest request;
    request.className = "Owner";
    request.style = WS_VISIBLE;
    HWND owner = layer::CreateLayerWindow(request, &frame);
    ASSERT_TRUE(owner);
    static const unsigned char zero[16] = {};
    ASSERT_EQ(link.Launch(zero, zero, zero, owner), 0);
    ASSERT_NE(link.GetPeerProcess(), HANDLE());
    EXPECT_EQ(link.IsPeerAlive(), 1);
    // The program's requests arrive while this test serves its window; the
    // bound only keeps a broken peer from hanging the test.
    for (int i = 0; i < 3000 && link.GetState() != 4; ++i) layer::ServeWindowCalls(20);
    EXPECT_EQ(link.GetState(), 4);
    // Exactly the three requests arrive, in order, and none was refused.
    EXPECT_EQ(frame.kinds, (std::vector<uint32_t>{11, 12, 13}));
    EXPECT_EQ(frame.refused, 0);
    EXPECT_EQ(layer::LastRecordedError().code, 0) << "the reset cleared the result's -5100";
    EXPECT_FALSE(link.IsFromPeer(owner)) << "a window of another process is not the program's";

    // The program ends once the owner window is gone; its ended process is
    // no longer alive, and Clear closes its handle.
    HANDLE process = link.GetPeerProcess();
    DestroyWindow(owner);
    // The program asks whether the owner window is still there: served here.
    for (int i = 0; i < 3000 && WaitForSingleObject(process, 0) == WAIT_TIMEOUT; ++i)
        layer::ServeWindowCalls(20);
    EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_OBJECT_0);
    EXPECT_EQ(link.IsPeerAlive(), 0);
    link.Clear();
    EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_FAILED) << "the handle was closed";
}

}  // namespace

}  // namespace bank_feed_test
