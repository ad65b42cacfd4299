// Process and thread handles of started programs (waiting, exit codes,
// reaping children whose handles were closed while they still ran) and of
// processes opened by their id.
#include <win32/process.h>

#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <win32/clock.h>
#include <win32/error.h>
#include <win32/layer_folders.h>
#include <win32/mutex.h>
#include <win32/window_channel.h>

#include "win32_private.h"
#include "window_private.h"

namespace {

// Ids of recorded starts lie far above any Linux pid (at most 2^22).
constexpr DWORD kFirstRecordedId = 0x40000000;

void SleepMilliseconds(long milliseconds)
{
    timespec wait{0, milliseconds * 1000000};
    nanosleep(&wait, nullptr);
}

class ProcessObject : public layer::KernelObject {
public:
    // `child`: started by this process, so it is waited for and reaped; else
    // a process opened by its id, which is only watched.
    ProcessObject(int pid, DWORD id, bool child = true) : pid_(pid), id_(id), child_(child), ended_(pid == 0)
    {
    }

    // A child still running when its last handle goes is reaped by a
    // detached thread, so it never lingers as a zombie.
    ~ProcessObject() override
    {
        if (!child_ || Poll(false)) return;
        pthread_t reaper;
        auto* pid = new int(pid_);
        if (pthread_create(&reaper, nullptr, Reap, pid) == 0)
            pthread_detach(reaper);
        else
            delete pid;
    }

    DWORD id() const { return id_; }

    // True once the process has ended; with `block` waits for it.
    bool Poll(bool block)
    {
        std::lock_guard guard(lock_);
        if (ended_) return true;
        if (!child_) return ended_ = WatchedHasEnded(block);
        int status = 0;
        pid_t done;
        while ((done = ::waitpid(pid_, &status, block ? 0 : WNOHANG)) < 0 && errno == EINTR) {
        }
        if (done == 0) return false;
        ended_ = true;
        exitCode_ = done < 0 ? 0 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }

    DWORD exitCode() { return Poll(false) ? exitCode_ : STILL_ACTIVE; }

private:
    // A process that is not ours gives no exit status: it has ended once its
    // id names no process (a zombie still counts as running).
    bool WatchedHasEnded(bool block) const
    {
        while (::kill(pid_, 0) == 0 || errno != ESRCH) {
            if (!block) return false;
            SleepMilliseconds(10);
        }
        return true;
    }

    static void* Reap(void* argument)
    {
        int* pid = static_cast<int*>(argument);
        while (::waitpid(*pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        delete pid;
        return nullptr;
    }

    std::mutex lock_;
    const int pid_;
    const DWORD id_;
    const bool child_;
    bool ended_;
    DWORD exitCode_ = 0;
};

// The thread handle of a process: waiting on it waits for the process.
class ThreadObject : public layer::KernelObject {
public:
    explicit ThreadObject(std::shared_ptr<ProcessObject> process) : process(std::move(process)) {}
    const std::shared_ptr<ProcessObject> process;
};

// The processes this process started, by id, while a handle to them is
// open: as on Windows, such a process can still be opened by its id after
// it has ended (and been reaped), since its object lives on.
struct KnownChildren {
    std::mutex lock;
    std::map<DWORD, std::weak_ptr<ProcessObject>> byId;
};

KnownChildren& Children()
{
    static auto* children = new KnownChildren;
    return *children;
}

std::shared_ptr<ProcessObject> FindProcess(HANDLE handle)
{
    if (auto process = layer::FindKernelObject<ProcessObject>(handle)) return process;
    if (auto thread = layer::FindKernelObject<ThreadObject>(handle)) return thread->process;
    return nullptr;
}

// Whether the process has a window: it holds a slot of the runtime folder.
bool HasWindowSlot(DWORD processId)
{
    auto folder = layer::RuntimeFolder();
    if (!folder) return false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("slot-", 0) != 0 || name.size() < 11 || name.substr(name.size() - 5) != ".lock")
            continue;
        int slot = std::atoi(name.c_str() + 5);
        if (slot > 0 && layer::SlotOwnerProcessId(slot) == processId) return true;
    }
    return false;
}

}  // namespace

namespace layer::detail {

ProcessIds AddProcessHandles(int pid)
{
    static std::mutex lock;
    static DWORD nextRecorded = kFirstRecordedId;
    DWORD id;
    {
        std::lock_guard guard(lock);
        id = pid != 0 ? static_cast<DWORD>(pid) : nextRecorded++;
    }
    auto process = std::make_shared<ProcessObject>(pid, id);
    if (pid != 0) {
        std::lock_guard guard(Children().lock);
        Children().byId[id] = process;
    }
    HANDLE thread = AddHandle(std::make_shared<ThreadObject>(process));
    return ProcessIds{AddHandle(process), thread, id};
}

}  // namespace layer::detail

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    auto process = FindProcess(handle);
    if (!process) {
        SetLastError(layer::IsMutexHandle(handle) ? ERROR_NOT_SUPPORTED : ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    if (milliseconds == INFINITE) {
        process->Poll(true);
        return WAIT_OBJECT_0;
    }
    for (DWORD waited = 0;; waited += 10) {
        if (process->Poll(false)) return WAIT_OBJECT_0;
        if (waited >= milliseconds) return WAIT_TIMEOUT;
        SleepMilliseconds(10);
    }
}

BOOL GetExitCodeProcess(HANDLE handle, LPDWORD exitCode)
{
    auto process = FindProcess(handle);
    if (!process || exitCode == nullptr) {
        SetLastError(process ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *exitCode = process->exitCode();
    return TRUE;
}

DWORD GetProcessId(HANDLE handle)
{
    auto process = layer::FindKernelObject<ProcessObject>(handle);
    if (!process) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return process->id();
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(::getpid());
}

HANDLE OpenProcess(DWORD, BOOL, DWORD processId)
{
    // Ids of recorded starts and ids beyond any pid name no process here.
    if (processId == 0 || processId >= kFirstRecordedId) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HANDLE();
    }
    {
        std::lock_guard guard(Children().lock);
        auto known = Children().byId.find(processId);
        if (known != Children().byId.end()) {
            if (auto child = known->second.lock()) return layer::AddHandle(child);
            Children().byId.erase(known);
        }
    }
    int pid = static_cast<int>(processId);
    if (::kill(pid, 0) != 0) {
        SetLastError(errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
        return HANDLE();
    }
    return layer::AddHandle(std::make_shared<ProcessObject>(pid, processId, false));
}

DWORD WaitForInputIdle(HANDLE handle, DWORD milliseconds)
{
    auto process = layer::FindKernelObject<ProcessObject>(handle);
    if (!process) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    constexpr DWORD kLongestWait = 30000;
    int64_t deadline = layer::detail::MonotonicMilliseconds() + std::min(milliseconds, kLongestWait);
    for (;;) {
        if (process->Poll(false) || HasWindowSlot(process->id())) return 0;
        if (layer::detail::MonotonicMilliseconds() >= deadline) return WAIT_TIMEOUT;
        // Calls the started program makes to this process's windows wait
        // until the caller is back in its own loop, as a thread that waits
        // here serves none: served here, a call could run in the middle of
        // the command that started the program.
        Sleep(10);
    }
}
