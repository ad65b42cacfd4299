// The caller's side of the window channel: a call on another process's window
// is written into the owner's socket, where it waits until the owner serves
// it. A post is not waited for; any other call waits for the owner's answer
// within a bound, and an owner that once let the bound pass is not waited for
// again until it answers, so a stopped or hung owner costs one bound in all.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include <win32/error.h>
#include <win32/layer_folders.h>

#include "channel_private.h"
#include "window_private.h"

using layer::ChannelOp;
using layer::ChannelReply;
using layer::ChannelRequest;

namespace {

// Long enough for an owner on a busy machine to take a call, short enough
// that an owner that never will costs a run only a moment.
constexpr int AnswerBoundMilliseconds = 5000;

// Owners that let the bound pass, by socket path, each with the connection
// of the call it left unanswered (-1 when it did not even take the
// connection): an answer or a hang-up showing there means the owner serves
// again (or is gone, which the next connect tells).
class SilentOwners {
public:
    bool Holds(const std::string& owner)
    {
        std::lock_guard lock(mutex_);
        auto it = owners_.find(owner);
        if (it == owners_.end()) return false;
        pollfd p{it->second, POLLIN, 0};
        if (it->second < 0 || ::poll(&p, 1, 0) <= 0) return true;
        ::close(it->second);
        owners_.erase(it);
        return false;
    }
    void Add(const std::string& owner, int unansweredFd)
    {
        std::lock_guard lock(mutex_);
        auto [it, added] = owners_.try_emplace(owner, unansweredFd);
        if (!added && unansweredFd >= 0) ::close(unansweredFd);
    }

private:
    std::mutex mutex_;
    std::map<std::string, int> owners_;
};

SilentOwners& TheSilentOwners()
{
    static SilentOwners owners;
    return owners;
}

bool IsQuestion(ChannelOp op)
{
    switch (op) {
        case ChannelOp::IsWindow:
        case ChannelOp::IsEnabled:
        case ChannelOp::IsVisible:
        case ChannelOp::IsIconic:
        case ChannelOp::GetParent:
        case ChannelOp::CopyData:  // its sender waits for the answer: never left for later
            return true;
        default:
            return false;
    }
}

// The socket of the process that owns a window, named by the slot in the
// window's handle.
class Owner {
public:
    Owner(const std::filesystem::path& folder, int slot)
        : name_((folder / layer::detail::SlotName(slot, ".sock")).string()),
          address_(folder, layer::detail::SlotName(slot, ".sock"))
    {
    }
    const std::string& name() const { return name_; }
    const layer::detail::SocketAddress& address() const { return address_; }

private:
    std::string name_;
    layer::detail::SocketAddress address_;
};

std::optional<std::filesystem::path> OwnerFolder(uint32_t window)
{
    auto folder = layer::RuntimeFolder();
    if (window >> 16 == 0 || !folder) return std::nullopt;
    return folder;
}

// Connects to the owner and writes the request; returns the connection, or
// -1 with `error` set. An owner whose backlog is full has taken no call for
// a while: its room is waited for until `deadline`, serving this process's
// own callers meanwhile.
int Deliver(const Owner& owner, const ChannelRequest& request, int64_t deadline, DWORD& error,
            std::string_view payload = {})
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || !owner.address().valid()) {
        if (fd >= 0) ::close(fd);
        error = ERROR_INVALID_WINDOW_HANDLE;
        return -1;
    }
    while (::connect(fd, owner.address().get(), owner.address().length()) != 0) {
        if (errno == EINTR) continue;
        error = ERROR_INVALID_WINDOW_HANDLE;
        if (errno == EAGAIN && layer::detail::MonotonicMilliseconds() < deadline) {
            layer::detail::ServeChannel(5);
            continue;
        }
        if (errno == EAGAIN) error = ERROR_TIMEOUT;
        ::close(fd);
        return -1;
    }
    // A request (with at most ChannelMaxCopyData bytes after it) on a fresh
    // connection always fits the socket's buffer, so this never waits for
    // the owner. An owner that closed the connection at once (a caller it
    // does not accept) dropped it.
    std::string bytes(reinterpret_cast<const char*>(&request), sizeof request);
    bytes.append(payload);
    ssize_t sent;
    do {
        sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent != static_cast<ssize_t>(bytes.size())) {
        error = sent < 0 && (errno == EPIPE || errno == ECONNRESET) ? ERROR_ACCESS_DENIED
                                                                    : ERROR_INVALID_WINDOW_HANDLE;
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads the owner's answer on `fd` until `deadline`, serving this process's
// own callers meanwhile, so two processes calling each other never block
// each other.
std::optional<ChannelReply> Answer(int fd, int64_t deadline, DWORD& error)
{
    ChannelReply reply;
    auto* bytes = reinterpret_cast<char*>(&reply);
    size_t got = 0;
    while (got < sizeof(reply)) {
        int64_t left = deadline - layer::detail::MonotonicMilliseconds();
        if (left <= 0) {
            error = ERROR_TIMEOUT;
            return std::nullopt;
        }
        std::vector<pollfd> fds{{fd, POLLIN, 0}};
        for (int listenFd : layer::detail::ListenFds()) fds.push_back({listenFd, POLLIN, 0});
        int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left));
        if (ready < 0 && errno != EINTR) {
            error = ERROR_INVALID_WINDOW_HANDLE;
            return std::nullopt;
        }
        if (ready <= 0) continue;
        for (size_t i = 1; i < fds.size(); ++i)
            if (fds[i].revents & POLLIN) layer::detail::ServeChannel(0);
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        ssize_t n = ::recv(fd, bytes + got, sizeof(reply) - got, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // Closed without an answer: the owner dropped the call.
        if (n <= 0) {
            error = ERROR_ACCESS_DENIED;
            return std::nullopt;
        }
        got += static_cast<size_t>(n);
    }
    if (reply.magic != layer::ChannelMagic) {
        error = ERROR_INVALID_WINDOW_HANDLE;
        return std::nullopt;
    }
    return reply;
}

}  // namespace

namespace layer {

std::optional<ChannelReply> ChannelCall(const ChannelRequest& request)
{
    return ChannelCall(request, {});
}

std::optional<ChannelReply> ChannelCall(const ChannelRequest& request, std::string_view payload)
{
    auto folder = OwnerFolder(request.window);
    if (!folder) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return std::nullopt;
    }
    Owner owner(*folder, static_cast<int>(request.window >> 16));
    DWORD error = 0;
    int64_t now = detail::MonotonicMilliseconds();
    if (TheSilentOwners().Holds(owner.name())) {
        // A change still goes into the owner's socket, to be applied when
        // it serves again (a caller disabled and then re-enabled ends up
        // enabled); a question has no one to answer it.
        if (!IsQuestion(request.op)) {
            int fd = Deliver(owner, request, now, error);
            if (fd >= 0) ::close(fd);
        }
        SetLastError(ERROR_TIMEOUT);
        return std::nullopt;
    }
    int64_t deadline = now + AnswerBoundMilliseconds;
    int fd = Deliver(owner, request, deadline, error, payload);
    if (fd < 0) {
        if (error == ERROR_TIMEOUT) TheSilentOwners().Add(owner.name(), -1);
        SetLastError(error);
        return std::nullopt;
    }
    auto reply = Answer(fd, deadline, error);
    if (!reply && error == ERROR_TIMEOUT) {
        TheSilentOwners().Add(owner.name(), fd);
    } else {
        ::close(fd);
    }
    if (!reply) SetLastError(error);
    return reply;
}

bool ChannelPost(const ChannelRequest& request)
{
    auto folder = OwnerFolder(request.window);
    if (!folder) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    Owner owner(*folder, static_cast<int>(request.window >> 16));
    DWORD error = 0;
    int64_t now = detail::MonotonicMilliseconds();
    bool silent = TheSilentOwners().Holds(owner.name());
    int fd = Deliver(owner, request, silent ? now : now + AnswerBoundMilliseconds, error);
    if (fd < 0) {
        if (error == ERROR_TIMEOUT && !silent) TheSilentOwners().Add(owner.name(), -1);
        SetLastError(error);
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace layer
