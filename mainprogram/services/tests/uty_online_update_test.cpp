// One call into the update library: the check's answers (the library freed
// and the hidden owner window gone on every path), the library gate, the
// notices, and the starts of the updater and the installer as the launch
// log records them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <noticedesk/msg_mgr.h>
#include <services/uty_online_update.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/answers.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <updategate/updategate.h>
#include <win32/call_record.h>
#include <win32/command_line.h>
#include <win32/launcher.h>
#include <win32/library.h>
#include <win32/monitors.h>
#include <win32/sjis.h>
#include <win32/window.h>

namespace {

namespace fs = std::filesystem;
using testsupport::ZForm;

class OnlineUpdate : public ::testing::Test {
protected:
    OnlineUpdate()
    {
        fs::create_directories(program_);
        fs::create_directories(env_.data() / "app" / "1");
        testsupport::WriteFileBytes(program_ / "updategate.dll", "");
        testsupport::WriteFileBytes(program_ / "updaterunner.exe", "runner");
        ClSysEnvMgr::Release();
        layer::ClearScriptedAnswers();
        layer::ClearRecordedCalls();
        ClMsgMgr::SetLastError(0, "test", 0);
    }
    ~OnlineUpdate() override
    {
        ClSysEnvMgr::Release();
        layer::ClearScriptedAnswers();
        layer::SetCommandLineArguments("");
        updategate::Register();
    }
    // The module path each update object is built with; its folder is program_.
    std::string ModulePath() const { return ZForm(program_ / "ledgora.exe"); }
    std::string Launched() const { return testsupport::ReadFileBytes(launchLog_); }
    // The title of the owner window the library was handed, from its record.
    static std::string OwnerOfLastCall()
    {
        // Cuts the text between "owner=" and " ->" from the last recorded call: "...
        // owner=OnLineUpdate -> 0" gives "OnLineUpdate", and a call with no owner gives "0". With
        // no calls recorded it answers "".
        std::vector<std::string> calls = layer::RecordedCalls();
        if (calls.empty()) return "";
        size_t at = calls.back().find("owner=");
        return calls.back().substr(at + 6, calls.back().find(" ->") - at - 6);
    }

    testsupport::LedgoraEnv env_;
    fs::path program_ = env_.root() / "prog";
    fs::path launchLog_ = env_.root() / "launch.txt";
    // For the fixture's lifetime every launch is written to launch.txt, and
    // LEDGORA_UPDATEGATE_RESULT is unset unless a test sets it.
    testsupport::ScopedEnv launch_{"LEDGORA_LAUNCH_LOG", launchLog_.string()};
    testsupport::ScopedEnv result_{"LEDGORA_UPDATEGATE_RESULT", std::nullopt};
    // The primary monitor. Passing a null HMONITOR instead makes the calls go out with no owner
    // window.
    HMONITOR monitor_ = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
};

}  // namespace

TEST_F(OnlineUpdate, CheckUpdateAnswers)
{
    // Each case maps a scripted library answer to CheckUpdate's return, the exit request and
    // m_bRunInstaller. -9 requests exit but fails; -1 and -100 only fail; 0 and 3 succeed; 1 also
    // sets the installer flag; 2 also requests exit.
    struct Case {
        int32_t answer;
        BOOL checked;
        BOOL exitRequest;
        int32_t runInstaller;
    } cases[] = {
        {-9, FALSE, TRUE, 0}, {-1, FALSE, FALSE, 0}, {-100, FALSE, FALSE, 0}, {0, TRUE, FALSE, 0},
        {1, TRUE, FALSE, 1},  {2, TRUE, TRUE, 0},    {3, TRUE, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        layer::ScriptAnswers("updategate::OnlineUpdate", {c.answer});
        ClUtyOnlineUpdate update(HWND(), ModulePath().c_str());
        BOOL exitRequest = FALSE;
        EXPECT_EQ(update.CheckUpdate("Ledgora25", 1, monitor_, &exitRequest), c.checked);
        EXPECT_EQ(exitRequest, c.exitRequest);
        EXPECT_EQ(update.m_bRunInstaller, c.runInstaller);
        // The record shows the arguments in order: the product, the mode, the program folder with
        // its trailing backslash, the partner flag 0, then 1, and the owner window's title.
        EXPECT_EQ(layer::RecordedCalls().back(), "updategate::OnlineUpdate Ledgora25 1 " + ZForm(program_) +
                                                     "\\ 0 1 owner=OnLineUpdate -> " +
                                                     std::to_string(c.answer));
        EXPECT_TRUE(layer::LoadedLibraries().empty()) << "the library is freed";
        EXPECT_FALSE(update.m_hOwner) << "the hidden owner is gone";
    }
    // Without a monitor no owner is made.
    ClUtyOnlineUpdate update(HWND(), ModulePath().c_str());
    // With no monitor the library gets owner 0, and a null exitRequest pointer is accepted.
    EXPECT_FALSE(update.CheckUpdate("Ledgora25", 0, HMONITOR(), nullptr));
    EXPECT_EQ(OwnerOfLastCall(), "0");
}

// KeepOwner stores the owner handle here so it can be checked after the call returns.
HWND ownerSeen;

// Takes the place of the library's OnlineUpdate entry. It answers 0 only when the owner it
// receives is a live, hidden window, and -1 otherwise, so CheckUpdate's result shows which held.
int KeepOwner(HWND owner, const char*, int, const char*, char*, int, int)
{
    ownerSeen = owner;
    return IsWindow(owner) && !IsWindowVisible(owner) ? 0 : -1;
}

TEST_F(OnlineUpdate, TheHiddenOwnerLivesForTheCallOnly)
{
    updategate::OnlineUpdateEntry entry = &KeepOwner;
    // Registering under the library's file name makes the load resolve the entry to KeepOwner.
    layer::RegisterBuiltInLibrary("updategate.dll", {{"OnlineUpdate", reinterpret_cast<FARPROC>(entry)}});
    ClUtyOnlineUpdate update(HWND(), ModulePath().c_str());
    EXPECT_TRUE(update.CheckUpdate("Ledgora25", 0, monitor_, nullptr)) << "a hidden window during the call";
    EXPECT_TRUE(ownerSeen);
    // After the call the handle no longer names a window.
    EXPECT_FALSE(IsWindow(ownerSeen)) << "destroyed after it";
}

// Three ways the library cannot be used. In each, the calls must fail without reaching the library
// and without setting the exit request.
TEST_F(OnlineUpdate, LibraryGate)
{
    BOOL exitRequest = FALSE;
    {
        SCOPED_TRACE("no folder: no bare library name");
        ClUtyOnlineUpdate update(HWND(), "ledgora.exe");
        EXPECT_FALSE(update.CheckUpdate("Ledgora25", 0, monitor_, &exitRequest));
        EXPECT_FALSE(update.ShowNotices("Ledgora25", "", "Ledgora", "250000", monitor_));
    }
    {
        SCOPED_TRACE("entry missing");
        layer::RegisterBuiltInLibrary("updategate.dll", {});
        ClUtyOnlineUpdate update(HWND(), ModulePath().c_str());
        EXPECT_FALSE(update.CheckUpdate("Ledgora25", 0, monitor_, &exitRequest));
        EXPECT_FALSE(update.ShowNotices("Ledgora25", "", "Ledgora", "250000", monitor_));
        EXPECT_TRUE(layer::LoadedLibraries().empty());
        // Puts the normal entries back for the block that follows.
        updategate::Register();
    }
    {
        SCOPED_TRACE("library file missing");
        // With the file gone, the library cannot be loaded.
        fs::remove(program_ / "updategate.dll");
        ClUtyOnlineUpdate update(HWND(), ModulePath().c_str());
        EXPECT_FALSE(update.CheckUpdate("Ledgora25", 0, monitor_, &exitRequest));
    }
    EXPECT_FALSE(exitRequest);
    EXPECT_TRUE(layer::RecordedCalls().empty()) << "the library was never called";
}

TEST_F(OnlineUpdate, NoticesAnswerZeroForShown)
{
    // The first call gets 0 and returns TRUE; the second gets 3 and returns FALSE. The second also
    // shows that without a monitor the owner is 0.
    layer::ScriptAnswers("updategate::ZamuroNoticeInfo", {0, 3});
    ClUtyOnlineUpdate update(HWND(), ModulePath().c_str());
    EXPECT_TRUE(update.ShowNotices("Ledgora25", "INST-1", "Ledgora", "250000", monitor_));
    EXPECT_EQ(layer::RecordedCalls().back(),
              "updategate::ZamuroNoticeInfo Ledgora25 INST-1 Ledgora 250000 owner=NoticeInfo -> 0");
    EXPECT_FALSE(update.ShowNotices("Ledgora25", "INST-1", "Ledgora", "250000", HMONITOR()));
    EXPECT_EQ(OwnerOfLastCall(), "0");
}

TEST_F(OnlineUpdate, RunUpdaterStartsTheCopyInFolderOne)
{
    // The library's result text "OK 1" is handed on to the updater as the quoted /s: argument.
    testsupport::ScopedEnv resultText("LEDGORA_UPDATEGATE_RESULT", "OK 1");
    layer::ScriptAnswers("updategate::OnlineUpdate", {0});
    ClUtyOnlineUpdate update(HWND(), ModulePath().c_str());
    ASSERT_TRUE(update.CheckUpdate("Ledgora25", 0, monitor_, nullptr));
    int32_t result = 0;
    // RunUpdater copies updaterunner.exe into data/app/1 and starts the copy. It passes the
    // shared-memory and mutex names, the quoted result text and the quoted module path, and writes
    // 33 to result.
    EXPECT_TRUE(update.RunUpdater("ledgora_SHM_0", "ledgora_MTX_0", &result));
    EXPECT_EQ(result, 33);
    EXPECT_EQ(testsupport::ReadFileBytes(env_.data() / "app" / "1" / "updaterunner.exe"), "runner");
    EXPECT_EQ(Launched(),
              "ShellExecute\topen\t" + ZForm(env_.data()) +
                  "\\app\\1\\updaterunner.exe\t/f:ledgora_SHM_0 /m:ledgora_MTX_0 /s:\"OK 1\" /a:\"" +
                  ModulePath() + "\"\t\t1\n");
}

TEST_F(OnlineUpdate, AResultEndingInABackslashKeepsItsClosingQuote)
{
    // The folder's final backslash is doubled, else the updater would read
    // '\"' as a quote character and take "/a:" into the result's argument;
    // ソ's trail byte 5C is no backslash.
    struct Case {
        const char* result;
        const char* quoted;
    };
    // One trailing backslash becomes two before the closing quote, and two become four. 83 5C is a
    // single character, so its 5C is left alone.
    const Case cases[] = {
        {"C:\\Upd\\", "\"C:\\Upd\\\\\""},
        {"C:\\Upd\\\\", "\"C:\\Upd\\\\\\\\\""},
        {"C:\\\x83\x5c", "\"C:\\\x83\x5c\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        std::filesystem::remove(launchLog_);
        layer::ScriptAnswers("updategate::OnlineUpdate", {0});
        ClUtyOnlineUpdate update(HWND(), ModulePath().c_str());
        ASSERT_TRUE(update.CheckUpdate("Ledgora25", 0, monitor_, nullptr));
        // The result text is overwritten after CheckUpdate, so RunUpdater quotes exactly the
        // case's text.
        std::strcpy(update.m_szResult, c.result);
        EXPECT_TRUE(update.RunUpdater("S", "M", nullptr));
        std::string parameters = "/f:S /m:M /s:" + std::string(c.quoted) + " /a:\"" + ModulePath() + "\"";
        // The launch log is UTF-8, so the code-page 932 parameters are converted before searching.
        EXPECT_NE(Launched().find("\t" + layer::Cp932ToUtf8Lossy(parameters) + "\t"), std::string::npos)
            << Launched();
        // Split by the command-line rules, element 3 (after u.exe, /f:S and /m:M) must be /s: with
        // the result unchanged, which shows the quote closed where intended.
        EXPECT_EQ(layer::SplitCommandLine("u.exe " + parameters)[3], "/s:" + std::string(c.result));
    }
}

TEST_F(OnlineUpdate, RunUpdaterStartsTheOriginalWhenTheCopyFails)
{
    // The copy's failure is recorded as 100000 + the system's code:
    // ERROR_PATH_NOT_FOUND (3) for a missing folder 1, ERROR_ACCESS_DENIED
    // (5) for one that cannot be written (not for the superuser).
    fs::path folder = env_.data() / "app" / "1";
    struct Case {
        const char* name;
        bool readOnly;
        int32_t recorded;
    } cases[] = {{"folder missing", false, 100003}, {"folder read-only", true, 100005}};
    for (const Case& c : cases) {
        // The superuser can write into a read-only folder, so that case cannot fail for it.
        if (c.readOnly && ::geteuid() == 0) continue;
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        if (c.readOnly) {
            fs::create_directories(folder);
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        }
        fs::remove(launchLog_);
        ClUtyOnlineUpdate update(HWND(), ModulePath().c_str());
        int32_t result = 0;
        // Even when the copy fails RunUpdater returns TRUE and starts the updater from the program
        // folder. /s: is empty because CheckUpdate was never called.
        EXPECT_TRUE(update.RunUpdater("S", "M", &result));
        EXPECT_EQ(Launched(), "ShellExecute\topen\t" + ZForm(program_) +
                                  "\\updaterunner.exe\t/f:S /m:M /s:\"\" /a:\"" + ModulePath() + "\"\t\t1\n");
        EXPECT_EQ(layer::LastRecordedError().code, c.recorded);
        EXPECT_EQ(layer::LastRecordedError().source, "UtyOnlineUpdate");
        std::error_code ignored;
        // Write permission is restored so remove_all in the next pass can empty the folder. The
        // error is ignored for when the folder is missing.
        fs::permissions(folder, fs::perms::owner_all, ignored);
    }
}

TEST_F(OnlineUpdate, RunUpdaterHandsThePartnersPathWithoutItsQuotes)
{
    // env.ini's AppType and the scripted start-mode answers make this a partner start, which shows
    // as partner flag 1 in the library call.
    testsupport::WriteFileBytes(env_.settings() / "env.ini", "[Env]\r\nAppType=5\r\n");
    layer::ScriptAnswers("ClVerdaMgr::GetVerdaStartMode", {1, 1});
    layer::ScriptAnswers("updategate::OnlineUpdate", {0});
    // The program's own command line carries a quoted /F path. The updater receives it inside
    // /b:"...", with the inner quotes written as \".
    layer::SetCommandLineArguments("/LOGLv3 /F\"Z:\\partner\\data one\"");
    ClUtyOnlineUpdate update(HWND(), ModulePath().c_str());
    ASSERT_TRUE(update.CheckUpdate("Ledgora25", 0, HMONITOR(), nullptr));
    EXPECT_EQ(layer::RecordedCalls().back(),
              "updategate::OnlineUpdate Ledgora25 0 " + ZForm(program_) + "\\ 1 1 owner=0 -> 0")
        << "the partner-start flag";
    int32_t result = 0;
    EXPECT_TRUE(update.RunUpdater("S", "M", &result));
    EXPECT_NE(Launched().find("\t/f:S /m:M /s:\"\" /a:\"" + ModulePath() +
                              "\" /b:\"/F\\\"Z:\\partner\\data one\\\"\"\t\t1\n"),
              std::string::npos)
        << Launched();
}

TEST_F(OnlineUpdate, RunUpdaterRefusesUnsafeStarts)
{
    // Each refused start returns FALSE, writes a code to answer and launches nothing. A quote in
    // the text answers 87; an installer that is not an existing absolute local path answers 2.
    struct Case {
        const char* name;
        const char* resultText;
        int32_t answer;
        int32_t expected;
    } cases[] = {
        {"a quote in the result text", "x\" /evil \"", 0, 87},
        {"an installer by a relative name", "setup.exe", 1, 2},
        {"an installer that does not exist", "Z:\\nowhere\\setup.exe", 1, 2},
        {"an installer on a network path", "\\\\server\\share\\setup.exe", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedEnv resultText("LEDGORA_UPDATEGATE_RESULT", c.resultText);
        layer::ScriptAnswers("updategate::OnlineUpdate", {c.answer});
        ClUtyOnlineUpdate update(HWND(), ModulePath().c_str());
        ASSERT_TRUE(update.CheckUpdate("Ledgora25", 0, HMONITOR(), nullptr));
        int32_t answer = 0;
        EXPECT_FALSE(update.RunUpdater("S", "M", &answer));
        EXPECT_EQ(answer, c.expected);
    }
    {
        SCOPED_TRACE("a quote in the module path");
        // A module path containing a quote is refused even though CheckUpdate was never called.
        ClUtyOnlineUpdate update(HWND(), "Z:\\a\"b\\ledgora.exe");
        int32_t answer = 0;
        EXPECT_FALSE(update.RunUpdater("S", "M", &answer));
        EXPECT_EQ(answer, 87);
    }
    // The log must still be empty after every case above.
    EXPECT_EQ(Launched(), "") << "nothing was started";
}

TEST_F(OnlineUpdate, RunUpdaterStartsTheNamedInstaller)
{
    // With answer 1, RunUpdater opens the path given in the result text directly, with no
    // parameters.
    testsupport::WriteFileBytes(env_.root() / "setup.exe", "");
    std::string installer = ZForm(env_.root() / "setup.exe");
    testsupport::ScopedEnv resultText("LEDGORA_UPDATEGATE_RESULT", installer);
    layer::ScriptAnswers("updategate::OnlineUpdate", {1});
    ClUtyOnlineUpdate update(HWND(), ModulePath().c_str());
    ASSERT_TRUE(update.CheckUpdate("Ledgora25", 0, HMONITOR(), nullptr));
    int32_t answer = 0;
    EXPECT_TRUE(update.RunUpdater("S", "M", &answer));
    EXPECT_EQ(Launched(), "ShellExecute\topen\t" + installer + "\t\t\t1\n");
    EXPECT_FALSE(fs::exists(env_.data() / "app" / "1" / "updaterunner.exe")) << "the updater is not copied";
}

TEST_F(OnlineUpdate, ModuleFilePathLimits)
{
    // Folder "Z:\<242 x 'f'>\" is 246 bytes: with a 14-byte name it reaches
    // 260 (fits), with 15 bytes 261 (refused).
    std::string folder = "Z:\\" + std::string(242, 'f') + "\\";
    ClUtyOnlineUpdate update(HWND(), (folder + "a.exe").c_str());
    char path[300];
    EXPECT_TRUE(update.GetModuleFilePath("12345678901234", path, sizeof path));
    EXPECT_EQ(std::string(path), folder + "12345678901234");
    // This 261-byte path would fit the 300-byte buffer, so the refusal comes from a 260-byte
    // length limit, not from the buffer.
    EXPECT_FALSE(update.GetModuleFilePath("123456789012345", path, sizeof path));
    // The folder plus "x" needs 247 characters and a NUL, so folder.size() + 1 bytes is one short
    // and + 2 fits.
    EXPECT_FALSE(update.GetModuleFilePath("x", path, static_cast<int32_t>(folder.size()) + 1))
        << "no room for NUL";
    EXPECT_TRUE(update.GetModuleFilePath("x", path, static_cast<int32_t>(folder.size()) + 2));
}
