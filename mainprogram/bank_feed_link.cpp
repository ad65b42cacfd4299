// The link to the bank-statement program: its launch, the liveness test and
// the hello, result and reset requests.
#include "bank_feed_link.h"

#include <cstring>
#include <string>

#include <ledgerheart/uty_db_hpr.h>
#include <noticedesk/msg_mgr.h>
#include <win32/format.h>
#include <win32/mutex.h>
#include <win32/process.h>
#include <win32/window.h>

#include <services/bank_feed_lib.h>

namespace {

constexpr const char* kSource = "UtyPFEvent";

int32_t Record(int32_t code, int line)
{
    return ClMsgMgr::SetLastError(code, kSource, line);
}

// The request's record, or null when there is none or it is too short.
const StBANKFEEDEVENTDATA* EventOf(const COPYDATASTRUCT* request)
{
    if (request == nullptr || request->lpData == nullptr || request->cbData < sizeof(StBANKFEEDEVENTDATA))
        return nullptr;
    return static_cast<const StBANKFEEDEVENTDATA*>(request->lpData);
}

// An id's upper-case text less its two-character prefix ("0x").
std::string IdText(const unsigned char* id)
{
    char text[40] = {};
    ClUtyDBHpr::Inst()->MakeIDUpperStr(id, text);
    return std::string(text + 2);
}

}  // namespace

void BankFeedLink::Clear()
{
    if (peerProcess_.value != 0) CloseHandle(peerProcess_);
    peerWindow_ = HWND();
    ownerWindow_ = HWND();
    peerProcess_ = HANDLE();
    state_ = 0;
}

int32_t BankFeedLink::Launch(const unsigned char* ownerId, const unsigned char* passbookId,
                             const unsigned char* detailId, HWND owner)
{
    if (peerWindow_) return Record(-1004, __LINE__);
    if (!owner) return Record(-1003, __LINE__);
    ownerWindow_ = owner;
    char folder[261] = {};
    if (GetBankFeedInstallFolder(folder) != 0) return Record(-21101, __LINE__);
    std::string program = std::string(folder) + "Pursefeed.exe";

    uint32_t handle = owner.value;
    std::string handleText = layer::FormatToString("%02X%02X%02X%02X", handle & 0xFF, (handle >> 8) & 0xFF,
                                                   (handle >> 16) & 0xFF, (handle >> 24) & 0xFF)
                                 .value_or("");
    std::string parameters =
        layer::FormatToString("/M%d /O%s /P%s /D%s /H%s", 1, IdText(ownerId).c_str(),
                              IdText(passbookId).c_str(), IdText(detailId).c_str(), handleText.c_str())
            .value_or("");

    state_ = 0;
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = GetActiveWindow();
    info.lpVerb = "open";
    info.lpFile = program.c_str();
    info.lpParameters = parameters.c_str();
    info.lpDirectory = nullptr;
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExA(&info) || info.hProcess.value == 0) return Record(-21103, __LINE__);

    // A handle of an earlier start is not needed any more: it is closed, not lost.
    if (peerProcess_.value != 0) CloseHandle(peerProcess_);
    peerProcess_ = info.hProcess;
    WaitForInputIdle(peerProcess_, INFINITE);
    // A hello may have come while the program was getting ready.
    if (state_ == 0) state_ = 1;
    ClMsgMgr::SetLastError(0, kSource, __LINE__);
    return 0;
}

int BankFeedLink::IsPeerAlive() const
{
    if (peerWindow_) {
        DWORD processId = 0;
        GetWindowThreadProcessId(peerWindow_, &processId);
        return processId != 0 ? 1 : 0;
    }
    if (peerProcess_.value == 0) return 0;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, GetProcessId(peerProcess_));
    // A process that cannot be opened may still run: it counts as alive.
    if (process.value == 0) return 1;
    int alive = WaitForSingleObject(process, 0) == WAIT_OBJECT_0 ? 0 : 1;
    CloseHandle(process);
    return alive;
}

bool BankFeedLink::IsFromPeer(HWND sender) const
{
    if (!sender || peerProcess_.value == 0) return false;
    DWORD senderProcess = 0;
    GetWindowThreadProcessId(sender, &senderProcess);
    return senderProcess != 0 && senderProcess == GetProcessId(peerProcess_);
}

int32_t BankFeedLink::OnHello(const COPYDATASTRUCT* request)
{
    const StBANKFEEDEVENTDATA* event = EventOf(request);
    if (!event) return Record(-1003, __LINE__);
    peerWindow_ = HWND(static_cast<uint32_t>(event->window));
    if (!peerWindow_) return Record(-1000, __LINE__);
    state_ = 2;
    return Record(0, __LINE__);
}

int32_t BankFeedLink::OnResult(const COPYDATASTRUCT* request)
{
    const StBANKFEEDEVENTDATA* event = EventOf(request);
    if (!event) return Record(-1003, __LINE__);
    state_ = 3;
    int32_t code;
    if (event->result == 1) {
        code = -5100;
    } else if (event->result == 2) {
        BringOwnerToFront();
        ClMsgMgr::DispMsg(ownerWindow_, 10589);
        code = -21102;
    } else {
        code = -1000;
    }
    return Record(code, __LINE__);
}

int32_t BankFeedLink::OnReset(const COPYDATASTRUCT* request)
{
    if (request == nullptr) return Record(-1003, __LINE__);
    peerWindow_ = HWND();
    state_ = 4;
    return Record(0, __LINE__);
}

void BankFeedLink::BringOwnerToFront()
{
    if (!ownerWindow_) return;
    if (IsIconic(ownerWindow_)) ShowWindow(ownerWindow_, SW_RESTORE);
    DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    DWORD ownThread = GetCurrentThreadId();
    if (AttachThreadInput(ownThread, foregroundThread, TRUE)) {
        SetForegroundWindow(ownerWindow_);
        AttachThreadInput(ownThread, foregroundThread, FALSE);
    }
}
