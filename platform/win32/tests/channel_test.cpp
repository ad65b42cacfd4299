// Window calls between two real processes: this test and window_probe.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/controls.h>
#include <win32/error.h>
#include <win32/process.h>
#include <win32/window.h>
#include <win32/window_channel.h>
#include <win32/window_host.h>

extern char** environ;

namespace {

std::filesystem::path ProbePath()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "window_probe";
}

// window_probe with its stdout on a pipe; while this test waits for it, it
// serves the probe's calls on this process's windows.
class Probe {
public:
    // Prepends the probe's own path as argv[0] and spawns it with the pipe's write end duplicated
    // onto its stdout. The pipe is O_CLOEXEC, and dup2 clears that flag only on descriptor 1, so
    // the child keeps no other copy. Throws if the pipe or the spawn fails.
    explicit Probe(std::vector<std::string> args)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        std::string program = ProbePath().string();
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        // Each pointer points into a string in args, which lives until the constructor returns, so
        // the pointers stay valid through posix_spawn.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("spawn");
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Probe()
    {
        // The probe is killed and reaped only if Wait has not already reaped it, so a test that
        // stops early on a failed ASSERT leaves no probe running and no zombie.
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
    }

    pid_t pid() const { return pid_; }

    // The probe's next line. The bounds only keep a broken probe from
    // hanging the test: a working one answers long before.
    std::optional<std::string> Line()
    {
        // The deadline is fixed once per call. Each Line or Wait therefore gets its own 120 s, not
        // a share of one budget.
        for (int64_t deadline = Now() + BoundMilliseconds; Now() < deadline;) {
            // Whole lines already buffered are handed out first, one per call. If one read brings
            // "disabled\nforeground\n", the second line comes back on the next call without
            // another read.
            if (auto newline = buffer_.find('\n'); newline != std::string::npos) {
                std::string line = buffer_.substr(0, newline);
                buffer_.erase(0, newline + 1);
                return line;
            }
            // The probe may be blocked in a call on this process's window and cannot print until
            // this process answers it. Serving between polls keeps the two processes from waiting
            // on each other.
            layer::ServeWindowCalls(0);
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0) {
                char chunk[256];
                ssize_t n = ::read(out_, chunk, sizeof chunk);
                // End of file or a read error ends the search. Any partial line left in buffer_ is
                // never returned.
                if (n <= 0) return std::nullopt;
                buffer_.append(chunk, static_cast<size_t>(n));
            }
        }
        return std::nullopt;
    }

    // Returns the probe's exit status, -1 if a signal ended it, or -2 if it is still running when
    // the bound passes. Window calls are served every 10 ms meanwhile, because the probe's last
    // calls may need an answer before it can exit.
    int Wait()
    {
        for (int64_t deadline = Now() + BoundMilliseconds; Now() < deadline;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            layer::ServeWindowCalls(10);
        }
        return -2;
    }

    // Stops the probe and returns once it is stopped: its process takes no
    // call until Continue.
    void Stop()
    {
        // ASSERT in a void method only returns from Stop; the test itself goes on. The waitpid
        // loop skips any status that is not a stop, and it also ends if waitpid fails, which the
        // ASSERT_TRUE below then reports.
        ASSERT_EQ(::kill(pid_, SIGSTOP), 0);
        int status = 0;
        while (::waitpid(pid_, &status, WUNTRACED) == pid_ && !WIFSTOPPED(status)) {
        }
        ASSERT_TRUE(WIFSTOPPED(status));
    }
    // Sends SIGCONT and returns at once; it does not wait for the probe to run again.
    void Continue() { ::kill(pid_, SIGCONT); }

    static int64_t Now()
    {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        // Whole milliseconds from a monotonic clock. For example, 5 s and 250000000 ns give 5 *
        // 1000 + 250 = 5250.
        return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    }

private:
    // 120000 ms, two minutes, caps each Line and each Wait.
    static constexpr int64_t BoundMilliseconds = 120000;
    pid_t pid_ = 0;
    // Read end of the probe's stdout pipe; the destructor closes it.
    int out_ = -1;
    // Set once waitpid has reaped the probe, so the destructor does not signal a pid that may
    // already be reused.
    bool exited_ = false;
    // Bytes read from the probe that are not yet returned as a full line.
    std::string buffer_;
};

// Runs the probe as "call <op> <window value in decimal> <args...>" and expects it to exit with 0.
// It returns the probe's first line, or "(no answer)", so a failed comparison prints a readable
// value.
std::string Call(const std::string& op, HWND hwnd, std::vector<std::string> args = {})
{
    std::vector<std::string> all = {"call", op, std::to_string(hwnd.value)};
    all.insert(all.end(), args.begin(), args.end());
    Probe probe(all);
    auto line = probe.Line();
    EXPECT_EQ(probe.Wait(), 0);
    return line.value_or("(no answer)");
}

// Installed as the host in SetUp. It keeps every change report in arrival order, and it answers
// any message box with IDOK without showing one.
class EventLog : public layer::WindowHost {
public:
    void WindowChanged(const layer::WindowEvent& e) override { events.push_back(e); }
    int MessageBox(HWND, std::string_view, std::string_view, UINT) override { return IDOK; }

    // The recorded events of one change kind, in arrival order.
    std::vector<layer::WindowEvent> Of(layer::WindowChange change) const
    {
        std::vector<layer::WindowEvent> found;
        for (const auto& e : events)
            if (e.change == change) found.push_back(e);
        return found;
    }
    std::vector<layer::WindowEvent> events;
};

// No launch log: a start really happens.
struct ScopedEnvForLaunch {
    testsupport::ScopedEnv log{"LEDGORA_LAUNCH_LOG", std::nullopt};
};

class WindowChannel : public ::testing::Test {
protected:
    // The host is installed before the window is created, and TearDown removes it only after the
    // window is destroyed. Because log is a fixture member, each test starts with an empty record.
    void SetUp() override
    {
        layer::InstallWindowHost(&log);
        layer::WindowRequest request;
        request.className = "Caller";
        request.style = WS_VISIBLE;
        window = layer::CreateLayerWindow(request);
        ASSERT_TRUE(window);
    }
    void TearDown() override
    {
        DestroyWindow(window);
        layer::InstallWindowHost(nullptr);
        // Drops any owner uid a test pretended to have, so a later test runs as the real user
        // again.
        layer::testing::SetChannelOwnerUid(std::nullopt);
    }

    bool QueueEmpty()
    {
        MSG msg;
        // PM_NOREMOVE with a null window looks at every window of this thread without taking
        // anything. True means nothing is pending, which shows that a refused post was never
        // queued.
        return !PeekMessageA(&msg, HWND(), 0, 0, PM_NOREMOVE);
    }

    // Supplies the temporary root and runtime folders used below for missing files, the launch log
    // and the channel socket.
    testsupport::LedgoraEnv env;
    EventLog log;
    HWND window;
};

TEST_F(WindowChannel, AnotherProcessDisablesEnablesAndPostsToThisWindow)
{
    EXPECT_EQ(Call("isenabled", window), "result 1 error 0");
    // EnableWindow answers whether the window was disabled before the call. Disabling an enabled
    // window therefore answers 0, and enabling it again answers 1.
    EXPECT_EQ(Call("enable", window, {"0"}), "result 0 error 0");
    EXPECT_FALSE(IsWindowEnabled(window));
    EXPECT_EQ(Call("enable", window, {"1"}), "result 1 error 0") << "it was disabled";
    EXPECT_EQ(Call("foreground", window), "result 1 error 0");
    // 4294967295 is a function id of -1 sign-extended to 32 bits; lParam -2.
    EXPECT_EQ(Call("post", window, {"1025", "4294967295", "4294967294"}), "result 1 error 0");

    MSG msg;
    // The post from the probe waits in this thread's queue; PM_REMOVE takes it, so later queue
    // checks start empty.
    ASSERT_TRUE(PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_EQ(msg.message, 1025u);
    EXPECT_EQ(msg.wParam, 0xFFFFFFFFu) << "wParam arrives zero-extended";
    // 4294967294 is 0xFFFFFFFE, which read as a signed 32-bit value is -2.
    EXPECT_EQ(msg.lParam, -2) << "lParam arrives sign-extended";

    // Each call from the probe reaches the host once, marked as coming from a foreign process and
    // carrying the probe's pid.
    auto disabled = log.Of(layer::WindowChange::Disabled);
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_EQ(disabled[0].origin, layer::CallOrigin::FromForeign);
    EXPECT_GT(disabled[0].peerPid, 0);
    EXPECT_EQ(log.Of(layer::WindowChange::Enabled).size(), 1u);
    EXPECT_EQ(log.Of(layer::WindowChange::Foreground).size(), 1u);
    ASSERT_EQ(log.Of(layer::WindowChange::Posted).size(), 1u);
    EXPECT_EQ(log.Of(layer::WindowChange::Posted)[0].value, 1025);
}

// Records the WM_COPYDATA requests this window gets and answers 77.
class CopyDataReceiver : public layer::WindowHandler {
public:
    LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Every message other than WM_COPYDATA gets the default handling.
        if (message != WM_COPYDATA) return DefWindowProcA(hwnd, message, wParam, lParam);
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        kind = data->dwData;
        // The bytes are copied now, because the data behind a WM_COPYDATA request belongs to the
        // sender and is only valid while the message is handled.
        bytes.assign(static_cast<const char*>(data->lpData), data->cbData);
        // wParam holds the sending window's 32-bit value. It stays empty when the layer passes no
        // sender.
        sender = HWND(static_cast<uint32_t>(wParam));
        GetWindowThreadProcessId(sender, &senderProcess);
        ++count;
        // A distinctive answer, so the test can see the handler's result travel back to the other
        // process.
        return 77;
    }
    int count = 0;
    uint32_t kind = 0;
    std::string bytes;
    HWND sender;
    DWORD senderProcess = 0;
};

TEST_F(WindowChannel, CopyDataFromAnotherProcessCarriesItsBytesSenderAndAnswer)
{
    CopyDataReceiver receiver;
    layer::SetWindowHandler(window, &receiver);
    Probe probe({"call", "copydata", std::to_string(window.value), "14", "bank detail"});
    // The probe prints its own sender window first and the result second, so the lines must be
    // read in that order.
    auto senderLine = probe.Line();
    auto resultLine = probe.Line();
    EXPECT_EQ(probe.Wait(), 0);
    ASSERT_TRUE(senderLine && resultLine);
    EXPECT_EQ(*resultLine, "result 77 error 0");
    ASSERT_EQ(receiver.count, 1);
    EXPECT_EQ(receiver.kind, 14u);
    EXPECT_EQ(receiver.bytes, "bank detail");
    EXPECT_EQ(*senderLine, "sender " + std::to_string(receiver.sender.value));
    EXPECT_EQ(receiver.senderProcess, static_cast<DWORD>(probe.pid()))
        << "the receiver learns whose window sent it";
    layer::SetWindowHandler(window, nullptr);
}

TEST_F(WindowChannel, CopyDataNamingAnotherProcesssWindowAsSenderArrivesWithoutOne)
{
    CopyDataReceiver receiver;
    layer::SetWindowHandler(window, &receiver);
    // The probe claims this test's own window sent the data.
    Probe probe({"call", "copydata-as", std::to_string(window.value), "11", std::to_string(window.value)});
    // The first line, the probe's sender line, does not matter here and is dropped.
    probe.Line();
    EXPECT_EQ(probe.Line().value_or(""), "result 77 error 0");
    EXPECT_EQ(probe.Wait(), 0);
    ASSERT_EQ(receiver.count, 1);
    EXPECT_FALSE(receiver.sender) << "a sender window that is not the caller's own is not passed on";
    layer::SetWindowHandler(window, nullptr);
}

TEST_F(WindowChannel, CopyDataToAWindowThatIsGoneAnswersZero)
{
    Probe probe({"serve", "30"});
    auto line = probe.Line();
    // rfind at position 0 is a prefix test: the probe's first line must be "hwnd <value>".
    ASSERT_TRUE(line && line->rfind("hwnd ", 0) == 0);
    // The decimal value follows the five characters of "hwnd ".
    HWND probeWindow(static_cast<uint32_t>(std::stoul(line->substr(5))));
    DWORD owner = 0;
    EXPECT_EQ(GetWindowThreadProcessId(probeWindow, &owner), static_cast<DWORD>(probe.pid()));
    EXPECT_EQ(owner, static_cast<DWORD>(probe.pid()));
    // WM_CLOSE ends the probe's serve loop, so Wait sees it exit with 0.
    ASSERT_TRUE(PostMessageA(probeWindow, WM_CLOSE, 0, 0));
    EXPECT_EQ(probe.Wait(), 0);
    std::string data = "x";
    COPYDATASTRUCT request{11, 1, data.data()};
    SetLastError(0);
    // The owner is gone, so the request fails: the answer is 0 and an error code is set.
    EXPECT_EQ(SendMessageA(probeWindow, WM_COPYDATA, window.value, reinterpret_cast<LPARAM>(&request)), 0);
    EXPECT_NE(GetLastError(), 0u);
    EXPECT_EQ(GetWindowThreadProcessId(probeWindow, &owner), 0u);
    EXPECT_EQ(owner, 0u);
}

TEST_F(WindowChannel, ShellExecuteExStartsAProgramWhoseFirstWindowEndsTheIdleWait)
{
    ScopedEnvForLaunch noLog;
    // The probe's path in ZForm, the form this file passes as lpFile.
    std::string probe = testsupport::ZForm(ProbePath());
    SHELLEXECUTEINFOA info{};
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = "open";
    info.lpFile = probe.c_str();
    info.lpParameters = "serve 60";
    info.nShow = SW_SHOWNORMAL;
    ASSERT_TRUE(ShellExecuteExA(&info));
    // By the ShellExecute convention, a hInstApp value above 32 means success.
    EXPECT_GT(info.hInstApp.value, 32u);
    ASSERT_NE(info.hProcess, HANDLE());
    // WaitForInputIdle returns 0 once the probe has shown its first window. The zero-timeout wait
    // just below then shows the process is still running.
    EXPECT_EQ(WaitForInputIdle(info.hProcess, INFINITE), 0u);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_TIMEOUT)
        << "idle because of its window, not its end";
    ::kill(static_cast<pid_t>(GetProcessId(info.hProcess)), SIGKILL);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(info.hProcess));

    // A program that ends without a window ends the wait too.
    info.hProcess = HANDLE();
    // With no arguments the probe exits without ever showing a window.
    info.lpParameters = "";
    ASSERT_TRUE(ShellExecuteExA(&info));
    EXPECT_EQ(WaitForInputIdle(info.hProcess, INFINITE), 0u);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    CloseHandle(info.hProcess);

    std::string missing = testsupport::ZForm(env.root() / "missing.exe");
    info.lpFile = missing.c_str();
    SetLastError(0);
    EXPECT_FALSE(ShellExecuteExA(&info));
    EXPECT_EQ(info.hProcess, HANDLE());
    // The failed start reports 2 in hInstApp, matching ERROR_FILE_NOT_FOUND in the last error.
    EXPECT_EQ(info.hInstApp.value, 2u);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(WindowChannel, ShellExecuteExRecordsAStartAndGivesAnEndedProcess)
{
    std::string log = (env.root() / "launch.log").string();
    // With the launch log set, ShellExecuteEx writes a record instead of starting anything. The
    // process handle it gives back is already signaled, which the zero-timeout wait below checks.
    testsupport::ScopedEnv launchLog("LEDGORA_LAUNCH_LOG", log);
    SHELLEXECUTEINFOA info{};
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = "open";
    info.lpFile = "D:\\Bank\\Pursefeed.exe";
    info.lpParameters = "/M1 /H2C1B0A00";
    info.nShow = SW_SHOWNORMAL;
    ASSERT_TRUE(ShellExecuteExA(&info));
    ASSERT_NE(info.hProcess, HANDLE());
    EXPECT_EQ(WaitForInputIdle(info.hProcess, INFINITE), 0u);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_OBJECT_0);
    CloseHandle(info.hProcess);
    // The record joins the call's name, verb, file and parameters with tabs, followed by the
    // remaining fields shown.
    EXPECT_EQ(testsupport::ReadFileBytes(log),
              "ShellExecuteEx\topen\tD:\\Bank\\Pursefeed.exe\t/M1 /H2C1B0A00\t\t1\n");
}

TEST_F(WindowChannel, AnotherProcessReparentsItsWindowUnderThisOne)
{
    EXPECT_EQ(Call("setparent", window), "result 1 error 0");
}

TEST_F(WindowChannel, ThisProcessActsOnTheProbesWindowUntilItIsGone)
{
    // In serve mode the probe prints its window value first, then one line for each change it sees
    // on that window, in order.
    Probe probe({"serve", "300"});
    auto first = probe.Line();
    ASSERT_TRUE(first && first->rfind("hwnd ", 0) == 0) << first.value_or("");
    HWND theirs(static_cast<uint32_t>(std::stoul(first->substr(5))));

    EXPECT_TRUE(IsWindow(theirs));
    EXPECT_TRUE(IsWindowEnabled(theirs));
    // Disabling answers FALSE because the window was enabled before the call.
    EXPECT_FALSE(EnableWindow(theirs, FALSE));
    EXPECT_EQ(probe.Line(), "disabled");
    EXPECT_FALSE(IsWindowEnabled(theirs));
    EXPECT_TRUE(SetForegroundWindow(theirs));
    EXPECT_EQ(probe.Line(), "foreground");
    EXPECT_TRUE(ShowWindow(theirs, SW_MINIMIZE)) << "it was visible";
    EXPECT_EQ(probe.Line(), "minimized");
    EXPECT_TRUE(IsIconic(theirs));
    EXPECT_TRUE(EnableWindow(theirs, TRUE));
    EXPECT_EQ(probe.Line(), "enabled");
    EXPECT_TRUE(PostMessageA(theirs, WM_USER + 1, 3, 0));
    EXPECT_EQ(probe.Line(), "message 1025 3 0");
    // The probe prints "message" when it handles the post and "dequeued" after it, so both lines
    // come from one post.
    EXPECT_EQ(probe.Line(), "dequeued 1025 3 0");

    // A window index the probe never gave out: the owner answers "no such
    // window". A post to it is left for the owner, which drops it.
    HWND unknown(theirs.value + 100);
    SetLastError(0);
    EXPECT_FALSE(SetForegroundWindow(unknown));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    // A post needs no answer, so it succeeds here even though the owner will not deliver it.
    EXPECT_TRUE(PostMessageA(unknown, WM_USER, 0, 0));

    EXPECT_TRUE(PostMessageA(theirs, WM_CLOSE, 0, 0));
    EXPECT_EQ(probe.Wait(), 0);
    // Once the owner has exited, IsWindow fails, and each later call fails here with
    // ERROR_INVALID_WINDOW_HANDLE.
    EXPECT_FALSE(IsWindow(theirs));
    SetLastError(0);
    EXPECT_FALSE(PostMessageA(theirs, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    SetLastError(0);
    EXPECT_FALSE(EnableWindow(theirs, TRUE));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);

    auto toForeign = log.Of(layer::WindowChange::Disabled);
    ASSERT_EQ(toForeign.size(), 1u);
    EXPECT_EQ(toForeign[0].origin, layer::CallOrigin::ToForeign);
    EXPECT_TRUE(toForeign[0].succeeded);
    auto minimized = log.Of(layer::WindowChange::Minimized);
    // Only one Minimized event is expected, marked as a call to a foreign window.
    ASSERT_EQ(minimized.size(), 1u) << "the host hears of a minimize, not of a show";
    EXPECT_EQ(minimized[0].origin, layer::CallOrigin::ToForeign);
}

TEST_F(WindowChannel, MessagesCarryingPointersNeverCross)
{
    Probe probe({"serve", "300"});
    auto first = probe.Line();
    ASSERT_TRUE(first);
    HWND theirs(static_cast<uint32_t>(std::stoul(first->substr(5))));
    for (UINT message :
         {25031u, 25033u, 25034u, 3036u, static_cast<UINT>(WM_SETTEXT), static_cast<UINT>(WM_COPYDATA)}) {
        SCOPED_TRACE(message);
        SetLastError(0);
        EXPECT_FALSE(PostMessageA(theirs, message, 0, 0));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    }
    PostMessageA(theirs, WM_CLOSE, 0, 0);
    // WM_CLOSE is 16. It is the first thing the probe reports, so none of the refused posts
    // reached it.
    EXPECT_EQ(probe.Line(), "message 16 0 0") << "nothing arrived before the close";
    probe.Wait();

    // The receiving side drops them too, whoever sends them.
    EXPECT_EQ(Call("rawpost", window, {"25031"}), "result 0 error 5");
    EXPECT_TRUE(QueueEmpty());
    auto refused = log.Of(layer::WindowChange::Refused);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].value, layer::RefusedPrivateMessage);
}

TEST_F(WindowChannel, AStatusBarTakesNoTextAddressFromAnotherProcess)
{
    // SB_GETTEXTA would copy a pane's text to the sender's lParam here; the
    // same id (PBM_SETPOS) to a window of another class still goes through.
    layer::WindowRequest request;
    request.className = STATUSCLASSNAME;
    request.parent = window;
    HWND bar = layer::CreateLayerWindow(request);
    ASSERT_TRUE(bar);
    // Both status bar ids sent to the bar are refused with error 5, and the host records two
    // refusals.
    for (UINT message : {SB_SETTEXTA, SB_GETTEXTA})
        EXPECT_EQ(Call("rawpost", bar, {std::to_string(message)}), "result 0 error 5") << message;
    EXPECT_TRUE(QueueEmpty());
    EXPECT_EQ(log.Of(layer::WindowChange::Refused).size(), 2u);
    // The same SB_GETTEXTA id sent to the plain caller window is delivered. SB_GETTEXTLENGTHA sent
    // to the bar is delivered as well.
    EXPECT_EQ(Call("rawpost", window, {std::to_string(SB_GETTEXTA)}), "result 1 error 0");
    EXPECT_EQ(Call("rawpost", bar, {std::to_string(SB_GETTEXTLENGTHA)}), "result 1 error 0");
    DestroyWindow(bar);
}

TEST_F(WindowChannel, CallFromAnotherUserIsDropped)
{
    // This process plays a process of another user: the probe's calls must
    // bounce, the connection closed without an answer (-1: no reply). A post
    // is not waited for, so the probe hears nothing of it.
    layer::testing::SetChannelOwnerUid(::getuid() + 1);
    EXPECT_EQ(Call("rawpost", window, {"1025"}), "result -1 error 5");
    EXPECT_EQ(Call("enable", window, {"0"}), "result 0 error 5");
    EXPECT_EQ(Call("post", window, {"1025", "3", "0"}), "result 1 error 0");
    // The post may still wait in the socket: serving it is this process's
    // next step, still as the other user.
    EXPECT_TRUE(QueueEmpty());
    layer::testing::SetChannelOwnerUid(std::nullopt);
    // The disable request was dropped, so the window stays enabled.
    EXPECT_TRUE(IsWindowEnabled(window));
    auto refused = log.Of(layer::WindowChange::Refused);
    // Three refusals are expected, one for each of the three calls, all marked RefusedOtherUser.
    ASSERT_EQ(refused.size(), 3u);
    for (const auto& e : refused) EXPECT_EQ(e.value, layer::RefusedOtherUser);
    // Only the process's own uid is accepted as a peer.
    EXPECT_TRUE(layer::ChannelAcceptsPeer(::getuid()));
    EXPECT_FALSE(layer::ChannelAcceptsPeer(::getuid() + 1));
}

TEST_F(WindowChannel, AStoppedOwnerCostsOneBoundAndTakesItsCallsWhenContinued)
{
    Probe probe({"serve", "300"});
    auto first = probe.Line();
    ASSERT_TRUE(first && first->rfind("hwnd ", 0) == 0) << first.value_or("");
    HWND theirs(static_cast<uint32_t>(std::stoul(first->substr(5))));
    // From here on the owner takes no calls until Continue, so every call below meets a stopped
    // owner.
    probe.Stop();

    // What a link component does to its caller, with the caller stopped.
    // Each call used to wait 30 s for the answer; now only the first waits,
    // a few seconds, and the bound below only catches the old hang.
    int64_t started = Probe::Now();
    SetLastError(0);
    EXPECT_FALSE(EnableWindow(theirs, FALSE));
    // The first call fails with ERROR_TIMEOUT.
    EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
    SetLastError(0);
    EXPECT_FALSE(IsWindowEnabled(theirs)) << "a question has no one to answer it";
    EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
    EXPECT_FALSE(SetForegroundWindow(theirs));
    EXPECT_FALSE(EnableWindow(theirs, TRUE));
    // The post is accepted even though no one is serving.
    EXPECT_TRUE(PostMessageA(theirs, WM_USER + 1, 3, 2)) << "a post is queued, as for a hung window";
    EXPECT_FALSE(EnableWindow(theirs, TRUE));
    // The whole series must finish within 60 s.
    EXPECT_LT(Probe::Now() - started, 60000);
    auto enabled = log.Of(layer::WindowChange::Enabled);
    // Both EnableWindow(TRUE) attempts are reported to the host. The first is marked as failed
    // with ERROR_TIMEOUT.
    ASSERT_EQ(enabled.size(), 2u);
    EXPECT_FALSE(enabled[0].succeeded);
    EXPECT_EQ(enabled[0].error, static_cast<uint32_t>(ERROR_TIMEOUT));

    // Continued, the owner takes every change in order, and answers again.
    probe.Continue();
    // After Continue the probe handles the requests that timed out, in the order they were sent:
    // the post's "message" line comes before the second "enabled", and "dequeued" comes after it.
    for (const char* expected :
         {"disabled", "foreground", "enabled", "message 1025 3 2", "enabled", "dequeued 1025 3 2"})
        EXPECT_EQ(probe.Line(), expected);
    EXPECT_TRUE(IsWindowEnabled(theirs));
    EXPECT_TRUE(PostMessageA(theirs, WM_CLOSE, 0, 0));
    EXPECT_EQ(probe.Wait(), 0);
}

TEST_F(WindowChannel, CallFromARealSecondUidIsDropped)
{
    // Only root can switch to a second uid below.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to become a second user";
    // The runtime folder keeps other users out; this test opens a way to the
    // socket itself to show that the owner checks the caller too.
    auto socket = env.runtime() / "ledgora" / ("slot-" + std::to_string(layer::OwnSlot()) + ".sock");
    // An O_PATH descriptor keeps the socket reachable by descriptor. The forked child inherits it
    // and connects through /proc/self/fd, without passing through the runtime folder.
    int path = ::open(socket.c_str(), O_PATH | O_CLOEXEC);
    ASSERT_GE(path, 0);
    // Mode 0666 lets the other uid connect. Any refusal must then come from the owner's own check
    // of the caller.
    ASSERT_EQ(::chmod(socket.c_str(), 0666), 0);
    pid_t child = ::fork();
    if (child == 0) {
        // setgid must come before setuid; once the uid is dropped, changing the group is no longer
        // allowed. Exit code 10 reports that the switch failed.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "/proc/self/fd/%d", path);
        // Exit code 11 means the connect itself failed, which is a different failure from a
        // refusal.
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(11);
        layer::ChannelRequest request;
        request.op = layer::ChannelOp::Post;
        request.window = window.value;
        request.argument = 1025;
        // The owner may hang up before the request is even written.
        if (::send(fd, &request, sizeof request, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof request))
            ::_exit(0);
        layer::ChannelReply reply;
        ssize_t got = ::read(fd, &reply, sizeof reply);
        ::_exit(got <= 0 ? 0 : 13);
    }
    ::close(path);
    int status = -1;
    // About 10 s in steps of 10 ms. During that time this process serves the child's connection
    // and checks whether the child has exited.
    for (int waited = 0; waited < 10000; waited += 10) {
        layer::ServeWindowCalls(10);
        if (::waitpid(child, &status, WNOHANG) == child) break;
    }
    // If the child never exits, status keeps -1, and WIFEXITED(-1) is false, so the assertion
    // fails.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the connection closed without an answer";
    EXPECT_TRUE(QueueEmpty());
    auto refused = log.Of(layer::WindowChange::Refused);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].value, layer::RefusedOtherUser);
}

}  // namespace
