// The channel that carries window calls between processes of one user.
//
// Each process that owns windows holds a slot: the exclusive lock on
// `slot-<n>.lock` in the runtime folder, and the Unix socket `slot-<n>.sock`
// beside it. A caller connects to the owner's socket, writes one request and
// reads one reply (a post reads none). The owner serves requests only while its UI thread pumps
// messages; it reads the caller's credentials from the socket and drops the
// call when the caller runs as another user. Messages that carry pointers
// are dropped too. Exposed for the peers and for tests of the wire itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <sys/types.h>

#include <win32/types.h>

namespace layer {

enum class ChannelOp : uint32_t {
    IsWindow = 1,
    IsEnabled = 2,
    Enable = 3,
    IsVisible = 4,
    Show = 5,
    IsIconic = 6,
    SetForeground = 7,
    BringToTop = 8,
    Update = 9,
    SetParent = 10,
    GetParent = 11,
    Post = 12,
    // WM_COPYDATA: `argument` dwData, `wParam` the sender's window, `lParam`
    // cbData; the cbData bytes follow the request on the connection.
    CopyData = 13,
};

// The most bytes a WM_COPYDATA request carries to another process.
inline constexpr uint32_t ChannelMaxCopyData = 65536;

inline constexpr uint32_t ChannelMagic = 0x4C47574Eu;  // "LGWN"

// Fixed little-endian-host layout; both ends are the same build.
struct ChannelRequest {
    uint32_t magic = ChannelMagic;
    ChannelOp op = ChannelOp::IsWindow;
    uint32_t window = 0;
    uint32_t argument = 0;  // Enable: BOOL; Show: command; SetParent: new parent; Post: message id
    uint32_t wParam = 0;
    int32_t lParam = 0;
};

struct ChannelReply {
    uint32_t magic = ChannelMagic;
    int32_t result = 0;
    uint32_t error = 0;  // the owner's last error for a failed call
};

// Sends one request to the process that owns `window` and waits for its
// reply (serving this process's own incoming calls meanwhile, so two
// processes calling each other never block each other). nullopt when the
// owner cannot be reached (no such slot, process gone: 1400), dropped the
// call (5), or did not answer within a few seconds (1460). An owner that once
// did not answer in time (a stopped or hung process) is not waited for again
// until it has answered: a question then fails at once with 1460, and a
// change fails at once with 1460 but is still left in the owner's socket, to
// be applied when the owner serves again.
std::optional<ChannelReply> ChannelCall(const ChannelRequest& request);
// The same with bytes that follow the request (WM_COPYDATA's data).
std::optional<ChannelReply> ChannelCall(const ChannelRequest& request, std::string_view payload);

// Leaves a post in the socket of the process that owns `window` without
// waiting for the owner to take it, as a message queue would: false (the
// last error set) only when the owner cannot be reached. Whether the owner
// still has that window, and whether it accepts the caller, is its own
// business when it serves the post.
bool ChannelPost(const ChannelRequest& request);

// Whether a caller running as `peerUid` may act on this process's windows.
bool ChannelAcceptsPeer(uid_t peerUid);

// Private message ids whose parameters are pointers in this system, the
// standard ones that carry pointers, and, for a window of a built-in control
// class (controls.h) when its class is known, that class's messages whose
// lParam is an address: never taken from another process.
bool MessageCarriesPointers(UINT message, std::string_view className = {});

// The slot of this process, 0 when it holds none yet.
int OwnSlot();

// The process id of the process holding `slot` in the runtime folder, 0 when
// no running process holds it.
DWORD SlotOwnerProcessId(int slot);

namespace testing {
// Makes the receiving side believe it runs as `uid` (nullopt: the real uid),
// so that a test can show a call from "another user" being dropped.
void SetChannelOwnerUid(std::optional<uid_t> uid);
}  // namespace testing

}  // namespace layer
