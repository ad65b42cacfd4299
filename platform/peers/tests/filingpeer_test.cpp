// The filing-program peer starting a real component built on the layer: the
// component shows a modal dialog answered by script and posts its completion
// message, which the peer prints with what was done to its window.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <testsupport/temp_env.h>
#include <testsupport/text.h>

// The spawned peer gets this environment, including the variables the fixture sets for the script
// and the transcript.
extern char** environ;

namespace {

using Lines = std::vector<std::string>;
using testsupport::U8;

// Resolving /proc/self/exe finds the helper programs next to the test binary, whatever the working
// directory is.
std::filesystem::path Beside(const char* name)
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

struct Outcome {
    // Stays −1 when the peer did not exit normally, for example when it was killed.
    int exitCode = -1;
    Lines lines;
};

// The processes in /proc as (pid, state, parent, process group).
struct ProcessEntry {
    pid_t pid;
    char state;
    pid_t parent;
    pid_t group;
};

// The command name in a stat line is in parentheses and may contain spaces or ')', so parsing
// starts after the last ')'. The next fields are state, parent pid and process group; entries that
// cannot be read this way are skipped.
std::vector<ProcessEntry> Processes()
{
    std::vector<ProcessEntry> entries;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string name = entry.path().filename().string();
        // Only the directories of /proc whose names are all digits are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string stat = testsupport::ReadFileBytes(entry.path() / "stat");
        size_t close = stat.rfind(')');
        ProcessEntry e{static_cast<pid_t>(std::stoi(name)), 0, 0, 0};
        if (close != std::string::npos &&
            std::sscanf(stat.c_str() + close + 1, " %c %d %d", &e.state, &e.parent, &e.group) == 3)
            entries.push_back(e);
    }
    return entries;
}

// Runs the peer to its end (it bounds its own wait) and collects its lines.
// The peer runs in a process group of its own; `whileRunning` is called with
// its pid as its output comes and at least every 100 ms.
Outcome RunPeer(std::vector<std::string> options, const std::function<void(pid_t)>& whileRunning = {})
{
    std::vector<std::string> args{Beside("filingpeer").string()};
    args.insert(args.end(), options.begin(), options.end());
    // The component's path always comes last, after the test's options.
    args.push_back(Beside("peer_test_component").string());
    int fds[2];
    // Both pipe ends close on exec; the dup2 gives the child the write end as its stdout only.
    // Closing the parent's write end below lets read return 0 once every writer has closed it.
    EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Process group 0 makes the peer the leader of a new group whose id equals its pid; the hangup
    // test compares groups against that pid.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ), 0);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string output;
    char chunk[512];
    // The loop runs at most 1200 rounds of up to 100 ms each. whileRunning is called every round,
    // whether output came or the poll timed out.
    for (int waited = 0; waited < 120000; waited += 100) {
        if (whileRunning) whileRunning(pid);
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n <= 0) break;
        output.append(chunk, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // A peer still running after the loop ends is killed and reaped, so no child outlives the
    // test.
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    Outcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) outcome.lines.push_back(line);
    return outcome;
}

std::string Handle(const Outcome& outcome)
{
    // Returns "?" when the first line is not "window <handle>", so any comparison that uses the
    // handle fails visibly.
    if (outcome.lines.empty() || outcome.lines[0].rfind("window ", 0) != 0) return "?";
    return outcome.lines[0].substr(7);
}

// Every "{hwnd}" in every line becomes the handle, and the search restarts from the start after
// each replacement.
Lines Replace(Lines lines, const std::string& handle)
{
    for (auto& line : lines)
        for (size_t at = line.find("{hwnd}"); at != std::string::npos; at = line.find("{hwnd}"))
            line.replace(at, 6, handle);
    return lines;
}

class FilingPeer : public ::testing::Test {
protected:
    // Setting the script again replaces the earlier variable; a test that never calls Script runs
    // with no script set.
    void Script(const std::u8string& text)
    {
        testsupport::WriteFileBytes(env.root() / "script.txt", U8(text));
        script.emplace("LEDGORA_UI_SCRIPT", (env.root() / "script.txt").string());
    }
    Lines Transcript()
    {
        Lines lines;
        std::istringstream in(testsupport::ReadFileBytes(env.root() / "transcript.txt"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // env is declared first because members are built in declaration order, and transcript needs
    // env.root().
    testsupport::LedgoraEnv env;
    testsupport::ScopedEnv transcript{"LEDGORA_UI_TRANSCRIPT", (env.root() / "transcript.txt").string()};
    std::optional<testsupport::ScopedEnv> script;
};

TEST_F(FilingPeer, StartsTheComponentWhoseDialogIsAnsweredAndPrintsItsCompletionMessage)
{
    // The script expects dialog 130, puts 4 in the month field, presses F12 and answers ok to the
    // closing message box.
    Script(u8"dialog 130\nset 1016 4\nkey F12\nanswer ok\n");
    Outcome peer = RunPeer(
        {"--timeout", "60", "--message", "1025", "--fid", "3", "--path", U8(u8"Z:\\tmp\\出力 1.xml")});
    EXPECT_EQ(peer.exitCode, 0);
    std::string hwnd = Handle(peer);
    // The two "enabled" lines match the component's two EnableWindow(TRUE) calls around its post,
    // and "message 1025 3 0" carries its status 0.
    EXPECT_EQ(peer.lines,
              Replace({"window {hwnd}",
                       "start \"" + Beside("peer_test_component").string() + "\" \"{hwnd},1025,3," +
                           U8(u8"Z:\\tmp\\出力 1.xml") + "\"",
                       "disabled", "foreground", "enabled", "message 1025 3 0", "enabled", "exit 0"},
                      hwnd));
    Lines expected = Replace(
        {
            "foreign {hwnd} disable",
            U8(u8"dialog 130 \"テスト - 集計条件\" opened"),
            U8(u8"  edit 1016 \"\" number limit 2 focused"),
            U8(u8"  edit 1015 \"Z:\\tmp\\出力 1.xml\""),
            U8(u8"  button 1002 \"実行(F12)\""),
            U8(u8"  button 1003 \"キャンセル(Esc)\""),
            "step 1: dialog 130",
            "step 2: set 1016 4",
            "step 3: key F12",
            "dialog 130 closed 1002",
            U8(u8"dialog 131 \"集計中\" opened modeless"),
            "  progress 1016 0 of 0-100",
            "dialog 131 parent {hwnd} foreign",
            "dialog 131 shown",
            "progress 131 1016 first 0 of 0-100",
            U8(u8"caption 131 \"集計中 0％\" 1016=0"),
            U8(u8"caption 131 \"集計中 50％\" 1016=50"),
            U8(u8"caption 131 \"集計中 100％\" 1016=100"),
            "dialog 131 hidden",
            "progress 131 1016 last 100 of 0-100 changes 103",
            "dialog 131 closed 1 updates 101",
            U8(u8"message \"テスト\" information ok \"出力が終了しました。\" -> ok (step 4)"),
            "foreign {hwnd} foreground",
            "foreign {hwnd} enable",
            "foreign {hwnd} post 1025 3 0",
            "foreign {hwnd} enable",
        },
        hwnd);
    EXPECT_EQ(Transcript(), expected);
}

TEST_F(FilingPeer, CancelledRunReportsStatusOne)
{
    // Without a script the condition dialog is answered with Esc, which cancels it, so the status
    // is 1; the default message 1025 and fid 3 still appear.
    Outcome peer = RunPeer({"--path", "Z:\\out.xml"});
    EXPECT_EQ(peer.exitCode, 0);
    std::string hwnd = Handle(peer);
    Lines tail(peer.lines.begin() + 2, peer.lines.end());
    EXPECT_EQ(tail, (Lines{"disabled", "foreground", "enabled", "message 1025 3 1", "enabled", "exit 0"}));
    Lines transcript = Transcript();
    EXPECT_NE(std::find(transcript.begin(), transcript.end(), "dialog 130 unanswered: Esc"),
              transcript.end());
    EXPECT_NE(std::find(transcript.begin(), transcript.end(), "dialog 130 closed 1003"), transcript.end());
}

TEST_F(FilingPeer, FunctionIdTravelsAsASignExtendedSixteenBitValue)
{
    struct Case {
        const char* fid;
        const char* line;
    };
    // The fid is cut to int16 and then sign-extended: −1 becomes 0xFFFFFFFF = 4294967295, and
    // 70000 − 65536 = 4464, which stays positive.
    const Case cases[] = {{"-1", "message 1025 4294967295 1"}, {"70000", "message 1025 4464 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fid);
        Outcome peer = RunPeer({"--fid", c.fid});
        EXPECT_EQ(peer.exitCode, 0);
        EXPECT_NE(std::find(peer.lines.begin(), peer.lines.end(), c.line), peer.lines.end());
    }
}

TEST_F(FilingPeer, ComponentThatPostsNothingMakesThePeerFail)
{
    // Two fields only: the component runs alone and leaves the window be.
    Outcome peer = RunPeer({"--line", "{hwnd},1025"});
    EXPECT_EQ(peer.exitCode, 1);
    // The component never learns the caller, so it does not touch the window; the peer waits for a
    // message that never comes and fails with "no message".
    Lines tail(peer.lines.begin() + 1, peer.lines.end());
    EXPECT_EQ(Replace(tail, Handle(peer)),
              (Lines{"start \"" + Beside("peer_test_component").string() + "\" \"" + Handle(peer) + ",1025\"",
                     "exit 0", "no message"}));
}

TEST_F(FilingPeer, TimeLimitEndsAComponentThatDoesNotFinish)
{
    Script(u8"set 1016 4\nkey F12\n");
    // With the path "hang", the component sleeps 60 s after the dialog, so the 2-second limit
    // makes the peer kill it with signal 9.
    Outcome peer = RunPeer({"--timeout", "2", "--path", "hang"});
    EXPECT_EQ(peer.exitCode, 1);
    // On a busy machine the component may not have disabled the window yet
    // when its time is up, or the peer may serve that call only after the
    // kill: the "disabled" line is not part of what is checked.
    std::erase(peer.lines, "disabled");
    // The size check keeps the three-line tail inside the vector.
    ASSERT_GE(peer.lines.size(), 3u);
    Lines tail(peer.lines.end() - 3, peer.lines.end());
    EXPECT_EQ(tail, (Lines{"timeout", "signal 9", "no message"}));
}

// A run whose launcher ends while the run goes on has what it left stopped
// in its process group hung up (SIGHUP, then SIGCONT). The caller that
// --stopped-caller stops must not be among them, or it ends before it takes
// the component's calls and the peer reports no message.
TEST_F(FilingPeer, StoppedCallerOutlivesAHangupOfWhatIsStoppedInThePeersGroup)
{
    Script(u8"dialog 130\nset 1016 4\nkey F12\nanswer ok\n");
    bool callerStopped = false;
    int hungUp = 0;
    Outcome peer =
        RunPeer({"--stopped-caller", "--timeout", "60", "--path", "Z:\\out.xml"}, [&](pid_t peerPid) {
            // Processes are checked only until the stopped caller is first seen; the hangup below
            // therefore happens at most once.
            if (callerStopped) return;
            auto processes = Processes();
            for (const ProcessEntry& e : processes)
                callerStopped = callerStopped || (e.parent == peerPid && e.state == 'T');
            if (!callerStopped) return;
            for (const ProcessEntry& e : processes) {
                // A process counts as part of the peer's group when its group id equals the peer's
                // pid, because of the spawn settings above.
                if (e.group != peerPid || e.state != 'T') continue;
                kill(e.pid, SIGHUP);
                kill(e.pid, SIGCONT);
                ++hungUp;
            }
        });
    EXPECT_TRUE(callerStopped);
    // No hangup may happen: the stopped caller must be outside the peer's group.
    EXPECT_EQ(hungUp, 0);
    EXPECT_EQ(peer.exitCode, 0);
    ASSERT_GE(peer.lines.size(), 2u);
    EXPECT_EQ(Lines(peer.lines.begin() + 2, peer.lines.end()),
              (Lines{"exit 0", "disabled", "foreground", "enabled", "message 1025 3 0", "enabled"}));
}

TEST_F(FilingPeer, RefusesArgumentsItCannotRead)
{
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--timeout", "0"}, std::vector<std::string>{"--bogus", "1"},
          std::vector<std::string>{"--message", "x"}}) {
        SCOPED_TRACE(options[0]);
        Outcome peer = RunPeer(options);
        EXPECT_EQ(peer.exitCode, 2);
        // No output at all, not even a window line, shows that the arguments are refused before
        // the window opens.
        EXPECT_TRUE(peer.lines.empty());
    }
}

}  // namespace
