// The launcher: Windows argv splitting, the launch log, Notepad, peers and
// plain programs started as real processes (never through a shell), waits
// and exit codes, and ShellExecuteA.
#include <win32/launcher.h>
#include <win32/process.h>

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <testsupport/temp_env.h>

#include <win32/directory.h>
#include <win32/error.h>
#include <win32/window.h>

#include <testsupport/text.h>
#include "helper_process.h"

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::ScopedEnv;
using testsupport::U8;

namespace {

// A folder of programs that are the test helper under other names: started
// so, it records its folder and arguments in LEDGORA_TEST_OUT.
class Launcher : public ::testing::Test {
protected:
    // Members are built in declaration order, so env_ exists before these ScopedEnv members read
    // its root. Each one sets its variable for the fixture's lifetime, and std::nullopt clears it.
    // Clearing VISUAL and LEDGORA_LAUNCH_LOG means a value in the outer environment can change
    // neither which editor opens nor whether starts are only logged.
    Launcher()
        : drive_("LEDGORA_DRIVE_C", env_.root().str()),
          out_("LEDGORA_TEST_OUT", (env_.root() / "recorded.txt").string()),
          peers_("LEDGORA_PEERS", (env_.root() / "bin").string()),
          path_("PATH", (env_.root() / "bin").string()),
          visual_("VISUAL", std::nullopt),
          log_("LEDGORA_LAUNCH_LOG", std::nullopt)
    {
        // bin is both PATH and the peer folder. out is the folder that C:\out maps to, because
        // LEDGORA_DRIVE_C points drive C at the root.
        fs::create_directories(env_.root() / "bin");
        fs::create_directories(env_.root() / "out");
        // Each name the tests expect to be started is a symlink to the helper, so any start the
        // launcher makes runs the helper and leaves a record instead of doing real work.
        for (const char* name : {"xdg-open", "editor", "updaterunner"})
            fs::create_symlink(testhelper::HelperPath(), env_.root() / "bin" / name);
        // A known current folder makes relative paths resolve the same way in every test.
        SetCurrentDirectoryA("C:\\");
    }

    // This is what the helper wrote: a "cwd=" line, then one "arg=" line for each argument.
    std::string Recorded() const { return ReadFileBytes(env_.root() / "recorded.txt"); }

    // commandLine is taken by value because CreateProcessA needs a writable buffer, hence data()
    // and not c_str(). On FALSE, GetLastError holds the reason, which the refusal cases check.
    BOOL Start(const char* application, std::string commandLine, const char* folder,
               PROCESS_INFORMATION& info)
    {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        return CreateProcessA(application, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                              nullptr, folder, &startup, &info);
    }

    // 999 matches no exit code the tests expect, so a failed GetExitCodeProcess cannot pass by
    // accident. Both handles are closed, so each run leaves none open.
    DWORD RunToEnd(const char* application, std::string commandLine, const char* folder = "C:\\out")
    {
        PROCESS_INFORMATION info{};
        EXPECT_TRUE(Start(application, std::move(commandLine), folder, info));
        EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
        DWORD code = 999;
        EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
        EXPECT_TRUE(CloseHandle(info.hThread));
        EXPECT_TRUE(CloseHandle(info.hProcess));
        return code;
    }

    testsupport::LedgoraEnv env_;
    ScopedEnv drive_, out_, peers_, path_, visual_, log_;
};

}  // namespace

TEST(SplitCommandLine, FollowsTheWindowsRules)
{
    struct Case {
        std::string line;
        std::vector<std::string> argv;
    };
    // Blanks between and after arguments yield no empty arguments. A quote opened inside a word
    // keeps adding to the same argument, so "...b.exe"x gives one argument ending in exex. Inside
    // quotes, "" gives a literal quote. Backslashes not before a quote stay as written. Shell
    // characters are plain text. A line of blanks gives no arguments.
    const Case cases[] = {
        {"\"C:\\Program Files\\x.exe\" a  b ", {"C:\\Program Files\\x.exe", "a", "b"}},
        {"C:\\Windows\\System32\\Notepad.exe \"Z:\\tmp\\err log.txt\"",
         {"C:\\Windows\\System32\\Notepad.exe", "Z:\\tmp\\err log.txt"}},
        {"prog \"a b\" c", {"prog", "a b", "c"}},
        {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},     // 3 backslashes + quote: 1 and a literal quote
        {"prog \"a\\\\\" b", {"prog", "a\\", "b"}},  // 2 backslashes + quote: 1, and the quote closes
        {"prog a\\b c\\\\d", {"prog", "a\\b", "c\\\\d"}},
        {"prog \"\" x", {"prog", "", "x"}},
        {"prog \"a\"\"b\"", {"prog", "a\"b"}},
        {"prog \"C:\\表\" x", {"prog", "C:\\表", "x"}},  // 表 ends in 5C: no escape
        {"\"C:\\表\\a b.exe\"x y", {"C:\\表\\a b.exex", "y"}},
        {"prog a;touch$(x)|y", {"prog", "a;touch$(x)|y"}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE labels any failure with the line being split.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(layer::SplitCommandLine(c.line), c.argv);
    }
}

TEST_F(Launcher, RecordsInsteadOfStartingWhenALaunchLogIsSet)
{
    // This local ScopedEnv overrides the fixture's cleared value for this test only.
    ScopedEnv log("LEDGORA_LAUNCH_LOG", (env_.root() / "launch.log").string());
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(Start(nullptr, "C:\\Windows\\System32\\Notepad.exe \"C:\\out\\表.txt\"", "C:\\out", info));
    // A logged start still hands back a usable id, at least 0x40000000. The OpenProcess test also
    // checks that this value is refused.
    EXPECT_GE(info.dwProcessId, 0x40000000u);
    EXPECT_EQ(GetProcessId(info.hProcess), info.dwProcessId);
    // Nothing was started, so the handle is already signalled with exit code 0.
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_OBJECT_0);
    DWORD code = 999;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(CloseHandle(info.hThread));
    EXPECT_TRUE(CloseHandle(info.hProcess));
    // The tab inside the quotes shows up in the log as a blank, so the tab-separated fields stay
    // intact.
    ASSERT_TRUE(Start("C:\\nowhere\\Support.exe", "Support.exe -s \"a\tb\"", nullptr, info));
    // ShellExecuteA reports success with any value above 32.
    EXPECT_GT(static_cast<uint32_t>(ShellExecuteA(HWND(), "open", "https://example.invalid/?a=1", nullptr,
                                                  nullptr, SW_SHOWNORMAL)),
              32u);
    // Each line is tab-separated. A CreateProcess line holds the application (empty when null),
    // the command line, the folder (empty when null) and the flags Start passed, in hex. A
    // ShellExecute line holds the verb, the target, the parameters, the folder and the show
    // command. 表 is written in UTF-8.
    EXPECT_EQ(ReadFileBytes(env_.root() / "launch.log"),
              "CreateProcess\t\tC:\\Windows\\System32\\Notepad.exe \"C:\\out\\" + U8(u8"表") +
                  ".txt\"\tC:\\out\t0x00000010\n"
                  "CreateProcess\tC:\\nowhere\\Support.exe\tSupport.exe -s \"a b\"\t\t0x00000010\n"
                  "ShellExecute\topen\thttps://example.invalid/?a=1\t\t\t1\n");
    // The helper never ran, so it recorded nothing.
    EXPECT_FALSE(fs::exists(env_.root() / "recorded.txt"));
}

TEST_F(Launcher, OpensNotepadsFileWithXdgOpenOrVisual)
{
    testsupport::WriteFileBytes(env_.root() / "out" / U8(u8"表 log.txt"), "x");
    // The upper-case Notepad path is still recognised. The opener from bin gets the document's
    // Linux path and runs in out, the default folder of RunToEnd.
    EXPECT_EQ(RunToEnd(nullptr, "C:\\Windows\\System32\\NOTEPAD.EXE \"C:\\out\\表 log.txt\""), 0u);
    const std::string document = (env_.root() / "out" / U8(u8"表 log.txt")).string();
    EXPECT_EQ(Recorded(), "cwd=" + (env_.root() / "out").string() + "\narg=" + document + "\n");

    // Removing the record lets Recorded show only the second start.
    fs::remove(env_.root() / "recorded.txt");
    // VISUAL holds a program and an extra word. The word reaches the editor as its own argument,
    // ahead of the file.
    ScopedEnv visual("VISUAL", (env_.root() / "bin" / "editor").string() + " --wait");
    EXPECT_EQ(RunToEnd("C:\\Windows\\System32\\Notepad.exe", "Notepad.exe C:\\out\\表 log.txt", "C:\\"), 0u);
    // Unquoted, the blank splits the name: Notepad opens its first argument.
    EXPECT_EQ(Recorded(), "cwd=" + env_.root().str() + "\narg=--wait\narg=" + env_.root().str() + "/out/" +
                              U8(u8"表") + "\n");
}

TEST_F(Launcher, StartsPeersFromTheirFolderWithWindowsArguments)
{
    // The quoted Program Files path is not looked up on disk. The peer of that name in
    // LEDGORA_PEERS runs instead, with the arguments split by the Windows rules: /f:"a b" becomes
    // "/f:a b", and ;, $( and ) pass through untouched.
    EXPECT_EQ(RunToEnd(nullptr, "\"C:\\Program Files\\Maker\\UpdateRunner.exe\" /f:\"a b\" /m:x;y $(z)"), 0u);
    EXPECT_EQ(Recorded(), "cwd=" + (env_.root() / "out").string() + "\narg=/f:a b\narg=/m:x;y\narg=$(z)\n");
    // No file z was made, which shows that $(z) reached no shell.
    EXPECT_FALSE(fs::exists(env_.root() / "out" / "z"));

    // out holds no Pursefeed program, so the peer lookup fails with ERROR_FILE_NOT_FOUND.
    ScopedEnv noPeers("LEDGORA_PEERS", (env_.root() / "out").string());
    PROCESS_INFORMATION info{};
    // Clearing the error first keeps a stale code from satisfying the check below.
    SetLastError(0);
    EXPECT_FALSE(Start(nullptr, "Pursefeed.exe", nullptr, info));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(Launcher, StartsPlainProgramsWaitsAndReportsExitCodes)
{
    const std::string helper = testsupport::ZForm(testhelper::HelperPath());
    // The helper's exit code comes back unchanged through GetExitCodeProcess.
    EXPECT_EQ(RunToEnd(nullptr, "\"" + helper + "\" exit 7"), 7u);
    // The application argument decides what runs. The first word of the command line, "helper",
    // only becomes argv[0].
    EXPECT_EQ(RunToEnd((helper + ".exe").c_str(), "helper exit 3"), 3u);

    // The helper runs until this test makes the file it waits for.
    PROCESS_INFORMATION info{};
    const fs::path go = env_.root() / "go";
    ASSERT_TRUE(Start(nullptr, "\"" + helper + "\" waitfor \"" + go.string() + "\"", nullptr, info));
    // The thread handle, like the process handle, stays unsignalled while the helper waits, so a
    // 20 ms wait times out.
    EXPECT_EQ(WaitForSingleObject(info.hThread, 20), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    // Creating the file lets the waiting helper finish with code 0.
    testsupport::WriteFileBytes(go, "");
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 0u);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    // Once closed, the handle is invalid, so the wait fails with ERROR_INVALID_HANDLE instead of
    // returning a stale result.
    SetLastError(0);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(Launcher, RefusesWhatItCannotStart)
{
    testsupport::WriteFileBytes(env_.root() / "out" / "data.txt", "x");
    // The link points at itself, so it never resolves, and the launcher reports the program as not
    // found.
    fs::create_symlink("loop.exe", env_.root() / "out" / "loop.exe");
    struct Case {
        const char* application;
        std::string line;
        const char* folder;
        DWORD error;
    };
    // A file that is not a program gives access denied. An empty line gives not found. A folder
    // that does not exist gives ERROR_DIRECTORY, even though the program itself exists.
    const Case cases[] = {
        {nullptr, "C:\\out\\missing.exe a", nullptr, ERROR_FILE_NOT_FOUND},
        {nullptr, "C:\\out\\data.txt", nullptr, ERROR_ACCESS_DENIED},
        {nullptr, "C:\\out\\loop.exe", nullptr, ERROR_FILE_NOT_FOUND},
        {nullptr, "C:\\Windows\\notepad.exe", nullptr, ERROR_FILE_NOT_FOUND},  // no file to open
        {nullptr, "", nullptr, ERROR_FILE_NOT_FOUND},
        {nullptr, "\"" + testsupport::ZForm(testhelper::HelperPath()) + "\" exit 0", "C:\\missing",
         ERROR_DIRECTORY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        PROCESS_INFORMATION info{};
        SetLastError(0);
        EXPECT_FALSE(Start(c.application, c.line, c.folder, info));
        EXPECT_EQ(GetLastError(), c.error);
    }
    // No refused start ran the helper.
    EXPECT_FALSE(fs::exists(env_.root() / "recorded.txt"));
}

TEST_F(Launcher, ShellExecuteOpensPagesAndDocuments)
{
    testsupport::WriteFileBytes(env_.root() / "out" / "readme.txt", "x");
    // HINSTANCE carries a number: 42 on a start here, and the SE_ERR codes, all 32 or below, on
    // failure.
    auto answer = [](HINSTANCE result) { return static_cast<uint32_t>(result); };
    EXPECT_EQ(
        answer(ShellExecuteA(HWND(), "open", "https://example.invalid/", nullptr, nullptr, SW_SHOWNORMAL)),
        42u);
    // A null verb acts as "open". README.TXT finds readme.txt, and the helper is given the file's
    // real lower-case Linux path.
    EXPECT_EQ(
        answer(ShellExecuteA(HWND(), nullptr, "C:\\out\\README.TXT", nullptr, "C:\\out", SW_SHOWNORMAL)),
        42u);
    // A missing file gives SE_ERR_FNF. A missing folder gives SE_ERR_PNF. The verb "print" has no
    // handler and gives SE_ERR_NOASSOC.
    EXPECT_EQ(answer(ShellExecuteA(HWND(), "open", "C:\\out\\none.txt", nullptr, nullptr, SW_SHOWNORMAL)),
              SE_ERR_FNF);
    EXPECT_EQ(answer(ShellExecuteA(HWND(), "open", "C:\\none\\x.txt", nullptr, nullptr, SW_SHOWNORMAL)),
              SE_ERR_PNF);
    EXPECT_EQ(answer(ShellExecuteA(HWND(), "print", "C:\\out\\readme.txt", nullptr, nullptr, SW_SHOWNORMAL)),
              SE_ERR_NOASSOC);
    EXPECT_EQ(
        answer(ShellExecuteA(HWND(), "open", "C:\\bin\\updaterunner.exe", "/f:1", nullptr, SW_SHOWNORMAL)),
        42u);
    // The starts above run on their own; wait until all three have recorded
    // (the bound only keeps a broken launcher from hanging the test).
    std::string recorded;
    // The loop polls every 10 ms, up to 12000 times. It counts "cwd=" lines, one per started
    // helper, and stops at three: the page, the document and updaterunner.
    for (int i = 0; i < 12000; ++i, ::usleep(10000)) {
        recorded = Recorded();
        size_t starts = 0;
        // ++at steps past each match, so every "cwd=" is counted once.
        for (size_t at = 0; (at = recorded.find("cwd=", at)) != std::string::npos; ++at) ++starts;
        if (starts == 3) break;
    }
    EXPECT_NE(recorded.find("arg=https://example.invalid/\n"), std::string::npos);
    EXPECT_NE(recorded.find("arg=" + (env_.root() / "out" / "readme.txt").string() + "\n"),
              std::string::npos);
    EXPECT_NE(recorded.find("arg=/f:1\n"), std::string::npos);
}

TEST(OpenProcess, WatchesAProcessByItsIdUntilItEnds)
{
    // The helper answers "created" once it is running and holds on, so its pid names a live
    // process before OpenProcess is called.
    auto held = testhelper::Start({"mutex-create", "ledgora-test-open-process", "hold"});
    ASSERT_EQ(held.ReadLine(), "created");
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(held.pid));
    ASSERT_NE(process, HANDLE());
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(process, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_TIMEOUT);

    ::kill(held.pid, SIGKILL);
    // Even after the process is reaped, the open handle still reports the end: the wait returns
    // and the exit code is no longer STILL_ACTIVE.
    held.Wait();  // reaped: the id names no process now
    EXPECT_EQ(WaitForSingleObject(process, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(process, &code));
    EXPECT_NE(code, STILL_ACTIVE);
    EXPECT_TRUE(CloseHandle(process));

    // The reaped pid, 0 and the id range given to logged starts are all refused with
    // ERROR_INVALID_PARAMETER.
    for (DWORD id : {static_cast<DWORD>(held.pid), 0u, 0x40000000u}) {
        SCOPED_TRACE(id);
        SetLastError(0);
        EXPECT_EQ(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id), HANDLE());
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    HANDLE self = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentProcessId());
    EXPECT_NE(self, HANDLE());
    // Windows process ids here are the Linux pids.
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(::getpid()));
    CloseHandle(self);
}

TEST(WebPageAddress, OnlyASecureWebPageOrTheBlankPageMayGoToTheShell)
{
    // Only https with something after "//", in any case, or exactly about:blank, in any case,
    // passes. A leading blank, http, file paths and near misses such as about:blank2 fail.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.test/a?b=1", true},
        {"HTTPS://example.test/", true},
        {"about:blank", true},
        {"About:Blank", true},
        {"https://", false},  // a scheme with no address
        {"https:", false},
        {"http://example.test/", false},
        {"file:///etc/passwd", false},
        {"C:\\Windows\\notepad.exe", false},
        {"about:blank2", false},
        {" https://example.test/", false},
        {"", false},
    };
    for (const auto& [address, openable] : cases) {
        EXPECT_EQ(layer::IsWebPageAddress(address), openable) << address;
    }
}
