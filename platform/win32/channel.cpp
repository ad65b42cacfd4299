// The window channel between processes: slots claimed in the runtime folder
// and the socket server that applies other processes' calls on the UI thread.
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <win32/controls.h>
#include <win32/error.h>
#include <win32/layer_folders.h>
#include <win32/module.h>

#include "channel_private.h"
#include "window_private.h"

namespace fs = std::filesystem;
using layer::ChannelOp;
using layer::ChannelReply;
using layer::ChannelRequest;
using layer::detail::FindWindowRecord;
using layer::detail::SlotName;
using layer::detail::SocketAddress;

namespace {

// One claimed slot: its number from 1 to 32767, the descriptor holding the flock, the listening
// socket, and the runtime folder and socket path at claim time.
struct Slot {
    int number = 0;
    int lockFd = -1;
    int listenFd = -1;
    fs::path folder;
    fs::path socketPath;
};

// Everything this process holds in the channel. wakeFd interrupts a waiting poll, owner is the
// process that built it, and ownerUid overrides the accepted peer uid in tests.
struct Channel {
    std::vector<Slot> slots;
    int wakeFd = -1;
    pid_t owner = ::getpid();
    std::optional<uid_t> ownerUid;

    // If eventfd fails, wakeFd stays -1, and serving, waking and CallDescriptors all skip it.
    Channel() { wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); }
    ~Channel()
    {
        for (Slot& slot : slots) {
            // A child that inherited the table must not remove its parent's socket.
            if (::getpid() == owner) ::unlink(slot.socketPath.c_str());
            ::close(slot.listenFd);
            ::close(slot.lockFd);
        }
        if (wakeFd >= 0) ::close(wakeFd);
    }
};

// Built on first use and destroyed at exit, which removes the sockets this process made.
Channel& TheChannel()
{
    static Channel channel;
    return channel;
}

bool HeldNumber(int number)
{
    for (const Slot& slot : TheChannel().slots)
        if (slot.number == number) return true;
    return false;
}

// Tries slot `number`: its lock must be free; then its socket is bound anew.
bool TryClaim(const fs::path& folder, int number, Slot& slot)
{
    // O_NOFOLLOW makes the open fail on a symbolic link, so the slot is skipped instead of locking
    // another file.
    fs::path lockPath = folder / SlotName(number, ".lock");
    int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd < 0) return false;
    // LOCK_NB makes a lock held elsewhere fail at once, and ClaimSlot moves on to the next number.
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd);
        return false;
    }
    // The lock file stays: removing it could let two processes hold one slot.
    fs::path socketPath = folder / SlotName(number, ".sock");
    ::unlink(socketPath.c_str());
    // A non-blocking socket lets the accept loop in ServeChannel end when no connection waits.
    // Mode 0600 limits who may connect, and ChannelAcceptsPeer checks the uid again.
    int listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    SocketAddress address(folder, SlotName(number, ".sock"));
    if (listenFd < 0 || !address.valid() || ::bind(listenFd, address.get(), address.length()) != 0 ||
        ::chmod(socketPath.c_str(), 0600) != 0 || ::listen(listenFd, 64) != 0) {
        std::fprintf(stderr, "%s: cannot listen on %s: %s\n", layer::ProgramName(), socketPath.c_str(),
                     std::strerror(errno));
        if (listenFd >= 0) ::close(listenFd);
        ::close(lockFd);
        return false;
    }
    // The lock file names its holder, so that another process can tell whose
    // window a handle of this slot is (GetWindowThreadProcessId) and when a
    // started program has its first window (WaitForInputIdle).
    std::string pid = std::to_string(::getpid());
    // If the holder cannot be written, there is only a warning, and the slot is still claimed.
    if (::ftruncate(lockFd, 0) != 0 ||
        ::pwrite(lockFd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        std::fprintf(stderr, "%s: cannot name the holder of %s\n", layer::ProgramName(), lockPath.c_str());
    slot = {number, lockFd, listenFd, folder, socketPath};
    return true;
}

// Each poll gets the full timeout anew, so slow senders can take longer in total. End of stream,
// an error or a timeout returns false.
bool ReadExactly(int fd, void* buffer, size_t size, int timeoutMilliseconds)
{
    auto* bytes = static_cast<char*>(buffer);
    size_t got = 0;
    while (got < size) {
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, timeoutMilliseconds);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        ssize_t n = ::recv(fd, bytes + got, size - got, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// MSG_NOSIGNAL turns a peer that closed into an error instead of SIGPIPE. A full buffer waits up
// to one second per stall.
bool WriteAll(int fd, const void* buffer, size_t size)
{
    const auto* bytes = static_cast<const char*>(buffer);
    size_t sent = 0;
    while (sent < size) {
        ssize_t n = ::send(fd, bytes + sent, size - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 1000) <= 0) return false;
            continue;
        }
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Refusals from another user are also printed. Every refusal reaches local listeners as a Refused
// event carrying the reason, the message in wParam and the peer's pid.
void Refuse(int reason, int peerPid, uid_t peerUid, UINT message = 0)
{
    if (reason == layer::RefusedOtherUser)
        std::fprintf(stderr, "%s: refused a window call from another user (uid %u, pid %d)\n",
                     layer::ProgramName(), static_cast<unsigned>(peerUid), peerPid);
    layer::WindowEvent event;
    event.change = layer::WindowChange::Refused;
    event.origin = layer::CallOrigin::FromForeign;
    event.value = reason;
    event.wParam = message;
    event.peerPid = peerPid;
    layer::detail::Notify(event);
}

// WM_COPYDATA from another process: the handler sees the bytes in a
// COPYDATASTRUCT valid during the call, and the sender's window in wParam
// only when that window is the calling process's own (else 0), so a
// receiver that asks whose window sent the data learns the truth.
LRESULT DeliverCopyData(HWND hwnd, const ChannelRequest& request, const std::string& payload, int peerPid)
{
    // The high 16 bits of a handle are its slot, and the sender is kept only when that slot's lock
    // names the peer's pid. With wParam 0x00050003, slot 5 must belong to the caller.
    HWND sender(request.wParam);
    if (request.wParam == 0 ||
        layer::SlotOwnerProcessId(static_cast<int>(request.wParam >> 16)) != static_cast<DWORD>(peerPid))
        sender = HWND();
    // dwData comes from request.argument, and lpData points into `payload`, so it is valid only
    // until SendMessageA returns.
    COPYDATASTRUCT data{request.argument, static_cast<DWORD>(payload.size()),
                        payload.empty() ? nullptr : payload.data()};
    return SendMessageA(hwnd, WM_COPYDATA, static_cast<WPARAM>(sender.value),
                        reinterpret_cast<LPARAM>(&data));
}

// ServingForeignCall stays in scope for the whole call. IsWindow is answered before the
// unknown-window check, so it can say 0 without an error, while every other op on an unknown
// window gives ERROR_INVALID_WINDOW_HANDLE. Results are cut to 32 bits.
ChannelReply Apply(const ChannelRequest& request, const std::string& payload, int peerPid, uid_t peerUid)
{
    using namespace layer::detail;
    ServingForeignCall serving(peerPid);
    HWND hwnd(request.window);
    ChannelReply reply;
    WindowRecord* record = FindWindowRecord(hwnd);
    if (request.op == ChannelOp::IsWindow) {
        reply.result = record ? 1 : 0;
        return reply;
    }
    if (!record) {
        reply.error = ERROR_INVALID_WINDOW_HANDLE;
        return reply;
    }
    switch (request.op) {
        case ChannelOp::IsEnabled:
            reply.result = record->state.enabled ? 1 : 0;
            break;
        case ChannelOp::IsVisible:
            reply.result = record->state.visible ? 1 : 0;
            break;
        case ChannelOp::IsIconic:
            reply.result = record->state.iconic ? 1 : 0;
            break;
        case ChannelOp::Enable:
            reply.result = LocalEnable(*record, request.argument ? TRUE : FALSE);
            break;
        case ChannelOp::Show:
            reply.result = LocalShow(*record, static_cast<int>(request.argument));
            break;
        case ChannelOp::SetForeground:
            reply.result = LocalSetForeground(*record);
            break;
        case ChannelOp::BringToTop:
            reply.result = LocalBringToTop(*record);
            break;
        case ChannelOp::Update:
            reply.result = LocalUpdate(*record);
            break;
        case ChannelOp::SetParent:
            reply.result = static_cast<int32_t>(LocalSetParent(*record, HWND(request.argument)).value);
            break;
        case ChannelOp::GetParent:
            reply.result = static_cast<int32_t>(record->state.parent.value);
            break;
        case ChannelOp::CopyData:
            reply.result = static_cast<int32_t>(DeliverCopyData(hwnd, request, payload, peerPid));
            break;
        case ChannelOp::Post:
            // An address from another process means nothing here, so messages whose parameters are
            // pointers are refused rather than posted.
            if (layer::MessageCarriesPointers(request.argument, record->state.className)) {
                Refuse(layer::RefusedPrivateMessage, peerPid, peerUid, request.argument);
                reply.error = ERROR_ACCESS_DENIED;
                break;
            }
            // Only 32 bits travel: wParam comes back zero-extended, lParam sign-extended.
            reply.result = LocalPost(hwnd, request.argument, static_cast<WPARAM>(request.wParam),
                                     static_cast<LPARAM>(request.lParam));
            break;
        // An op not listed above is treated as malformed.
        default:
            Refuse(layer::RefusedMalformed, peerPid, peerUid);
            reply.error = ERROR_INVALID_PARAMETER;
            break;
    }
    return reply;
}

// Each connection carries one request: the peer's uid is checked, a fixed-size request is read
// with a two-second limit, its magic is checked, a copy-data payload of lParam bytes is read, and
// then one reply is written and the socket closed. A failed reply write is ignored.
void ServeConnection(int fd)
{
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        !layer::ChannelAcceptsPeer(credentials.uid)) {
        Refuse(layer::RefusedOtherUser, credentials.pid, credentials.uid);
        ::close(fd);
        return;
    }
    ChannelRequest request;
    if (!ReadExactly(fd, &request, sizeof(request), 2000) || request.magic != layer::ChannelMagic) {
        Refuse(layer::RefusedMalformed, credentials.pid, credentials.uid);
        ::close(fd);
        return;
    }
    std::string payload;
    if (request.op == ChannelOp::CopyData) {
        uint32_t size = static_cast<uint32_t>(request.lParam);
        payload.resize(size);
        // Payloads above ChannelMaxCopyData are refused as malformed.
        if (size > layer::ChannelMaxCopyData || !ReadExactly(fd, payload.data(), size, 2000)) {
            Refuse(layer::RefusedMalformed, credentials.pid, credentials.uid);
            ::close(fd);
            return;
        }
    }
    ChannelReply reply = Apply(request, payload, credentials.pid, credentials.uid);
    WriteAll(fd, &reply, sizeof(reply));
    ::close(fd);
}

}  // namespace

namespace layer {

// Without a test override, only peers running as this process's uid are accepted.
bool ChannelAcceptsPeer(uid_t peerUid)
{
    const auto& override = TheChannel().ownerUid;
    return peerUid == (override ? *override : ::getuid());
}

bool MessageCarriesPointers(UINT message, std::string_view className)
{
    // A control's own messages share their ids with other classes' (SB_GETTEXTA
    // is PBM_SETPOS), so only the target's class tells whether lParam is an
    // address: the status bar would copy a pane's text to wherever it points.
    if (className == STATUSCLASSNAME && (message == SB_SETTEXTA || message == SB_GETTEXTA)) return true;
    switch (message) {
        // The system's private messages that pass pointers between its own windows.
        case 3036:
        case 25031:
        case 25033:
        case 25034:
        // Standard messages whose parameters are pointers.
        case WM_CREATE:
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETMINMAXINFO:
        case WM_COPYDATA:
        case WM_NOTIFY:
        case 0x0046:  // WM_WINDOWPOSCHANGING
        case 0x0047:  // WM_WINDOWPOSCHANGED
        case 0x0081:  // WM_NCCREATE
        case 0x0083:  // WM_NCCALCSIZE
        case EM_GETSEL:
        case PBM_GETRANGE:
            return true;
        default:
            return false;
    }
}

// Reads the pid from the slot's lock file. A shared lock that would block means the slot is held,
// and a shared lock that succeeds is released at once. An unheld slot gives 0 unless it names this
// process, and so does a slot of 0 or below, no runtime folder or no file.
DWORD SlotOwnerProcessId(int slot)
{
    auto folder = RuntimeFolder();
    if (slot <= 0 || !folder) return 0;
    int fd = ::open((*folder / detail::SlotName(slot, ".lock")).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return 0;
    char text[16] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    // A lock nobody holds names a process that has ended.
    bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!held) ::flock(fd, LOCK_UN);
    ::close(fd);
    long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
    if (!held && pid != ::getpid()) return 0;
    return pid > 0 ? static_cast<DWORD>(pid) : 0;
}

// Gives the most recently claimed slot, or 0 when none is held.
int OwnSlot()
{
    const auto& slots = TheChannel().slots;
    return slots.empty() ? 0 : slots.back().number;
}

namespace testing {

// Passing nullopt goes back to the process's real uid.
void SetChannelOwnerUid(std::optional<uid_t> uid)
{
    TheChannel().ownerUid = uid;
}

}  // namespace testing

namespace detail {

// SlotName(5, ".lock") gives "slot-5.lock".
std::string SlotName(int slot, const char* suffix)
{
    return "slot-" + std::to_string(slot) + suffix;
}

// A path too long for sun_path is reached through /proc/self/fd/<fd>/ on the folder opened with
// O_PATH. If even that is too long, or the folder cannot be opened, the address is left unfilled.
SocketAddress::SocketAddress(const fs::path& folder, const std::string& name)
{
    std::string path = (folder / name).string();
    if (path.size() >= sizeof(address_.sun_path)) {
        folderFd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folderFd_ < 0) return;
        path = "/proc/self/fd/" + std::to_string(folderFd_) + "/" + name;
        if (path.size() >= sizeof(address_.sun_path)) return;
    }
    address_.sun_family = AF_UNIX;
    std::memcpy(address_.sun_path, path.c_str(), path.size() + 1);
    // The length counts the terminating zero.
    length_ = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
}

// The folder descriptor lives as long as the address, so the /proc path stays valid for bind.
SocketAddress::~SocketAddress()
{
    if (folderFd_ >= 0) ::close(folderFd_);
}

std::vector<int> ListenFds()
{
    std::vector<int> fds;
    for (const Slot& slot : TheChannel().slots) fds.push_back(slot.listenFd);
    return fds;
}

// CLOCK_MONOTONIC is unaffected by clock changes. 12 s and 345678901 ns give 12345.
int64_t MonotonicMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Tries numbers 1 to 32767, starting after the pid modulo 32767 and wrapping round. Pid 40000
// gives a start of 7233, so 7234 is tried first, and after 32767 comes 1. Numbers this process
// already holds are skipped. Each claim is appended, and 0 with a message means none was free.
int ClaimSlot()
{
    auto folder = RuntimeFolder();
    if (!folder) return 0;
    constexpr int SlotCount = 32767;
    // Start where this process's id points, so that a slot freed by a process
    // that just ended is not the next one handed out.
    int start = static_cast<int>(::getpid() % SlotCount);
    for (int i = 0; i < SlotCount; ++i) {
        int number = (start + i) % SlotCount + 1;
        if (HeldNumber(number)) continue;
        Slot slot;
        if (TryClaim(*folder, number, slot)) {
            TheChannel().slots.push_back(slot);
            return number;
        }
    }
    std::fprintf(stderr, "%s: no free window slot in %s\n", layer::ProgramName(), folder->c_str());
    return 0;
}

// Slot 0 is never held.
bool HoldsSlot(int number)
{
    return number != 0 && HeldNumber(number);
}

// Slot 0 always counts as serving. A slot claimed under a folder other than the current runtime
// folder, or one not held here, does not.
bool SlotServesCurrentFolder(int number)
{
    if (number == 0) return true;
    auto folder = RuntimeFolder();
    for (const Slot& slot : TheChannel().slots)
        if (slot.number == number) return folder && slot.folder == *folder;
    return false;
}

// Waits once on the wake descriptor and every listening socket. A timeout or an error gives false.
// A wake counts as served, and reading the eventfd resets its counter. Each ready socket is
// drained by accepting until accept4 fails, serving every connection to the end on this thread.
bool ServeChannel(int timeoutMilliseconds)
{
    Channel& channel = TheChannel();
    std::vector<pollfd> fds;
    if (channel.wakeFd >= 0) fds.push_back({channel.wakeFd, POLLIN, 0});
    for (int listenFd : ListenFds()) fds.push_back({listenFd, POLLIN, 0});
    int ready = ::poll(fds.data(), fds.size(), timeoutMilliseconds);
    if (ready <= 0) return false;
    bool served = false;
    for (const pollfd& p : fds) {
        if (!(p.revents & POLLIN)) continue;
        if (p.fd == channel.wakeFd) {
            uint64_t count = 0;
            [[maybe_unused]] ssize_t n = ::read(channel.wakeFd, &count, sizeof(count));
            served = true;
            continue;
        }
        for (;;) {
            int connection = ::accept4(p.fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) break;
            ServeConnection(connection);
            served = true;
        }
    }
    return served;
}

// The listening sockets come first and the wake descriptor last, so an outer poll can watch them
// all.
std::vector<int> CallDescriptors()
{
    std::vector<int> fds = ListenFds();
    if (TheChannel().wakeFd >= 0) fds.push_back(TheChannel().wakeFd);
    return fds;
}

// Adding 1 makes the eventfd readable, so a ServeChannel blocked in poll returns true. A failed
// write is ignored.
void WakeChannel()
{
    uint64_t one = 1;
    if (TheChannel().wakeFd >= 0) {
        [[maybe_unused]] ssize_t n = ::write(TheChannel().wakeFd, &one, sizeof(one));
    }
}

}  // namespace detail
}  // namespace layer
