// The link to the bank-statement program: its launch, the liveness test and
// the hello, result, reset and show-journal requests.
#include "bank_feed_link.h"

#include <cstring>
#include <string>

#include <ledgerheart/uty_db_hpr.h>
#include <noticedesk/msg_mgr.h>
#include <sharedground/data_mgr.h>
#include <sharedground/filter_mgr.h>
#include <sharedground/menu_mgr.h>
#include <sharedground/task_mgr.h>
#include <tablewarden/database.h>
#include <win32/format.h>
#include <win32/mutex.h>
#include <win32/process.h>
#include <win32/window.h>

#include <services/bank_feed_lib.h>
#include <services/uty_db_accessor.h>

namespace {

constexpr const char* kSource = "UtyPFEvent";

// Returns `code` unchanged after storing it with the source and the calling line, so each handler
// can record and return its result in one statement.
int32_t Record(int32_t code, int line)
{
    return ClMsgMgr::SetLastError(code, kSource, line);
}

// The request's record, or null when there is none or it is too short.
const StBANKFEEDEVENTDATA* EventOf(const COPYDATASTRUCT* request)
{
    // A payload below 56 bytes is rejected before the window field at +48 or the result field at
    // +52 can be read past its end.
    if (request == nullptr || request->lpData == nullptr || request->cbData < sizeof(StBANKFEEDEVENTDATA))
        return nullptr;
    return static_cast<const StBANKFEEDEVENTDATA*>(request->lpData);
}

// An id's upper-case text less its two-character prefix ("0x").
std::string IdText(const unsigned char* id)
{
    char text[40] = {};
    ClUtyDBHpr::Inst()->MakeIDUpperStr(id, text);
    // MakeIDUpperStr writes the id with its two-character prefix; skipping those two characters
    // leaves only the hex digits that the command line takes after /O, /P and /D.
    return std::string(text + 2);
}

// The id's text form for a statement: "0x" and 32 hex digits, which the
// database binds as a BLOB parameter, so no id ever becomes statement text
// of its own.
std::string IdLiteral(const unsigned char* id)
{
    // 35 bytes hold the two-character prefix, the 32 digits and the terminator.
    char text[35] = {};
    ClUtyDBHpr::Inst()->MakeIDStr(id, text);
    return text;
}

ILgrDatabase* AccountingDatabase()
{
    // Any missing link in the manager, server and database chain stops the walk with null, which
    // the readers turn into -1004.
    ClSetMgr* sets = ClDataMgr::Inst(nullptr)->GetSetMgr();
    ClSysBaseDB* server = sets ? sets->GetSysSrvDBObject() : nullptr;
    return server ? server->GetDBObject() : nullptr;
}

// One row of a query into `out`: the accessor's Open failure, or the fetch
// result.
template <class T, class S>
int32_t ReadOneRow(ILgrDatabase* database, const std::string& statement, S* out)
{
    ClUtyDBAccessorCls<T, S> accessor;
    // On an Open failure the accessor is not closed, and the failing code goes back as it came.
    int32_t opened = accessor.Open(database, statement.c_str(), 2);
    if (opened != 0) return opened;
    // Only the first row is fetched; any further matching rows are ignored.
    int32_t fetched = accessor.MoveNext(out);
    accessor.Close();
    return fetched;
}

// File-scope, so the block outlives OnShowJournal: task creation receives its address, and
// JournalOpenBlock returns the same object, all zero before the first request.
StJOURNALOPENPARAM journalOpenBlock;

}  // namespace

void BankFeedLink::Clear()
{
    // A zero value means no handle is held; otherwise the handle is closed before it is forgotten.
    if (peerProcess_.value != 0) CloseHandle(peerProcess_);
    peerWindow_ = HWND();
    ownerWindow_ = HWND();
    peerProcess_ = HANDLE();
    state_ = 0;
}

int32_t BankFeedLink::Launch(const unsigned char* ownerId, const unsigned char* passbookId,
                             const unsigned char* detailId, HWND owner)
{
    // A known peer window means a program is already linked, so a second launch is refused with
    // the state untouched.
    if (peerWindow_) return Record(-1004, __LINE__);
    if (!owner) return Record(-1003, __LINE__);
    // The owner is stored before the folder check, so it stays set even when a later step fails,
    // until Clear.
    ownerWindow_ = owner;
    char folder[261] = {};
    if (GetBankFeedInstallFolder(folder) != 0) return Record(-21101, __LINE__);
    std::string program = std::string(folder) + "Pursefeed.exe";

    uint32_t handle = owner.value;
    // The handle's bytes go out low byte first: owner handle 0x00012345 becomes "45230100".
    std::string handleText = layer::FormatToString("%02X%02X%02X%02X", handle & 0xFF, (handle >> 8) & 0xFF,
                                                   (handle >> 16) & 0xFF, (handle >> 24) & 0xFF)
                                 .value_or("");
    std::string parameters =
        layer::FormatToString("/M%d /O%s /P%s /D%s /H%s", 1, IdText(ownerId).c_str(),
                              IdText(passbookId).c_str(), IdText(detailId).c_str(), handleText.c_str())
            .value_or("");

    // Cleared before the start so the check below can tell whether a hello came during the wait:
    // OnHello sets 2, and only a still-0 state becomes 1.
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
    // SEE_MASK_NOCLOSEPROCESS is what makes hProcess filled in; a launch that yields no process
    // handle counts as a failed start.
    if (!ShellExecuteExA(&info) || info.hProcess.value == 0) return Record(-21103, __LINE__);

    // A handle of an earlier start is not needed any more: it is closed, not lost.
    if (peerProcess_.value != 0) CloseHandle(peerProcess_);
    peerProcess_ = info.hProcess;
    // Waits with no time limit, so the caller is held until the program's input queue is idle.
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
        // A window that no longer exists yields process id 0, which counts as not alive.
        GetWindowThreadProcessId(peerWindow_, &processId);
        return processId != 0 ? 1 : 0;
    }
    if (peerProcess_.value == 0) return 0;
    // A separate handle with SYNCHRONIZE access, opened through the stored handle's process id, is
    // what gets tested and then closed.
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, GetProcessId(peerProcess_));
    // A process that cannot be opened may still run: it counts as alive.
    if (process.value == 0) return 1;
    // A zero timeout only polls: a signalled process has ended, anything else still runs.
    int alive = WaitForSingleObject(process, 0) == WAIT_OBJECT_0 ? 0 : 1;
    CloseHandle(process);
    return alive;
}

bool BankFeedLink::IsFromPeer(HWND sender) const
{
    // Without a launched process nothing counts as from the peer, even a window reported by an
    // earlier hello.
    if (!sender || peerProcess_.value == 0) return false;
    DWORD senderProcess = 0;
    GetWindowThreadProcessId(sender, &senderProcess);
    // An invalid sender yields process id 0, which is rejected before the comparison.
    return senderProcess != 0 && senderProcess == GetProcessId(peerProcess_);
}

int32_t BankFeedLink::OnHello(const COPYDATASTRUCT* request)
{
    const StBANKFEEDEVENTDATA* event = EventOf(request);
    if (!event) return Record(-1003, __LINE__);
    // The window arrives as a 32-bit value at +48; a 0 there leaves the peer window empty and
    // returns -1000 without changing the state.
    peerWindow_ = HWND(static_cast<uint32_t>(event->window));
    if (!peerWindow_) return Record(-1000, __LINE__);
    state_ = 2;
    return Record(0, __LINE__);
}

int32_t BankFeedLink::OnResult(const COPYDATASTRUCT* request)
{
    const StBANKFEEDEVENTDATA* event = EventOf(request);
    if (!event) return Record(-1003, __LINE__);
    // Every result value, known or not, moves the state to 3.
    state_ = 3;
    int32_t code;
    // Result 1 maps to -5100; result 2 brings the owner forward and shows message 10589 before
    // mapping to -21102; any other value gives -1000.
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
    // Only the pointer is checked: a reset reads no record, so an empty or short payload is still
    // accepted.
    if (request == nullptr) return Record(-1003, __LINE__);
    // The process handle is kept here; only Clear closes it.
    peerWindow_ = HWND();
    state_ = 4;
    return Record(0, __LINE__);
}

void BankFeedLink::BringOwnerToFront()
{
    if (!ownerWindow_) return;
    if (IsIconic(ownerWindow_)) ShowWindow(ownerWindow_, SW_RESTORE);
    // SetForegroundWindow is normally refused to a thread that does not own the foreground;
    // sharing the foreground thread's input state for the one call lets it through, and the
    // attachment is undone at once.
    DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    DWORD ownThread = GetCurrentThreadId();
    // When attaching fails, the owner window is only restored, not raised.
    if (AttachThreadInput(ownThread, foregroundThread, TRUE)) {
        SetForegroundWindow(ownerWindow_);
        AttachThreadInput(ownThread, foregroundThread, FALSE);
    }
}

int32_t BankFeedLink::OnShowJournal(const COPYDATASTRUCT* request, const unsigned char* dataId)
{
    const StBANKFEEDEVENTDATA* event = EventOf(request);
    if (!event || !dataId) return Record(-1003, __LINE__);
    StITMT detail;
    // The three ids lie at +0, +16 and +32 of the record.
    int32_t found = ReadBankDetail(dataId, reinterpret_cast<const unsigned char*>(event), &detail);
    BringOwnerToFront();
    StSWKT row;
    // The journal lookup runs only when the detail was found, and its slip serial names the
    // voucher; a detail with serial 0 makes ReadJournalRow return -1003.
    if (found == 0) found = ReadJournalRow(dataId, detail.slipSerial, &row);
    int32_t journalNo = 0;
    // Either failed lookup shows message 10588 and leaves journal number 0, and the entry is still
    // opened with that 0.
    if (found != 0)
        ClMsgMgr::DispMsg(ownerWindow_, 10588);
    else
        journalNo = row.journalRowNo;

    // The entry opens only with its menu record and the user's right to it;
    // without either nothing is shown.
    const StMNKINFO* menu = ClMenuMgr::GetMenuInfo(1, 178);
    if (menu && ClFilterMgr::FilterCheckKengen(menu->rightsKey) != 0) {
        // Clearing the whole block keeps every field other than kind and journal number at 0 on
        // each request, whatever the previous request left.
        std::memset(&journalOpenBlock, 0, sizeof journalOpenBlock);
        journalOpenBlock.kind = kJournalOpenKind;
        journalOpenBlock.journalNo = journalNo;
        // The task creation's result is not checked; the request answers 0 either way.
        ClTaskMgr::CreateTask(1, 178, &journalOpenBlock, 0, 0);
    }
    return Record(0, __LINE__);
}

int32_t BankFeedLink::ReadBankDetail(const unsigned char* dataId, const unsigned char* ids, StITMT* out)
{
    if (!dataId || !ids || !out) return Record(-1003, __LINE__);
    // Zeroed before the database is reached, so `out` holds no stale fields after a later failure
    // and its slip serial reads 0.
    std::memset(out, 0, sizeof *out);
    ILgrDatabase* database = AccountingDatabase();
    if (!database) return Record(-1004, __LINE__);
    // The fields at ids, ids + 16 and ids + 32 select the owner, the passbook and the detail.
    std::string statement = "SELECT * FROM ITMT WHERE ITMT_DATT_Id = " + IdLiteral(dataId) +
                            " AND ITMT_OwnerId = " + IdLiteral(ids) +
                            " AND ITMT_PassbookId = " + IdLiteral(ids + 16) +
                            " AND ITMT_IBMeisaiId = " + IdLiteral(ids + 32);
    // The fetch result is recorded as it came, so a successful read clears the stored error.
    return Record(ReadOneRow<ClITMT>(database, statement, out), __LINE__);
}

int32_t BankFeedLink::ReadJournalRow(const unsigned char* dataId, int32_t slipSerial, StSWKT* out)
{
    // Serial 0 counts as no slip, which also catches a zeroed detail.
    if (!dataId || slipSerial == 0 || !out) return Record(-1003, __LINE__);
    std::memset(out, 0, sizeof *out);
    ILgrDatabase* database = AccountingDatabase();
    if (!database) return Record(-1004, __LINE__);
    std::string statement = "SELECT * FROM SWKT WHERE SWKT_DATT_Id = " + IdLiteral(dataId) +
                            " AND SWKT_DENT_SerNo = " + std::to_string(slipSerial);
    // Several rows may share the slip; only the first one fetched is returned.
    return Record(ReadOneRow<ClSWKT>(database, statement, out), __LINE__);
}

const StJOURNALOPENPARAM& BankFeedLink::JournalOpenBlock()
{
    return journalOpenBlock;
}
