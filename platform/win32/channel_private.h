// What the two sides of the window channel share: the names and addresses of
// the slot sockets in the runtime folder, and this process's listening sockets.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>

#include <filesystem>
#include <string>
#include <vector>

namespace layer::detail {

// "slot-<n>" with `suffix` (".sock", ".lock").
std::string SlotName(int slot, const char* suffix);

// The address of a socket in `folder`. A socket path holds at most 107
// bytes; a longer folder is reached through an open descriptor of it.
class SocketAddress {
public:
    SocketAddress(const std::filesystem::path& folder, const std::string& name);
    ~SocketAddress();
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;

    bool valid() const { return length_ != 0; }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address_); }
    socklen_t length() const { return length_; }

private:
    sockaddr_un address_{};
    socklen_t length_ = 0;
    int folderFd_ = -1;
};

// The sockets this process listens on, to serve its own callers while it
// waits for another process.
std::vector<int> ListenFds();

}  // namespace layer::detail
