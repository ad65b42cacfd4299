// The bank-statement command: its two routes.
#include "h160_proc.h"

#include <mfc/app.h>
#include <mfc/wnd.h>
#include <noticedesk/msg_mgr.h>
#include <remoteledger/ilgr_mgr.h>
#include <services/app_types.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/data_mgr.h>

#include <services/bank_feed_lib.h>
#include <services/data_aux.h>
#include "lgr_app.h"

namespace {

constexpr const char* kSource = "H160Proc";
// This is the data-set item that holds the one-byte route flag. A value of 1 takes the library
// route in Execute, and any other value starts the bank-feed program.
constexpr int kRouteItem = 22;

int32_t Record(int32_t code, int line)
{
    // The code is recorded against this source and line. Its result is what the callers return.
    return ClMsgMgr::SetLastError(code, kSource, line);
}

ClSetData* DataSets()
{
    ClSetMgr* sets = ClDataMgr::Inst()->GetSetMgr();
    // This is null when the set manager is missing, and Execute and IsILgrLinked both check for
    // that before use.
    return sets ? static_cast<ClSetData*>(sets->GetSetObject(kSetKindDataSets, 1)) : nullptr;
}

HWND MainWindow()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : HWND();
}

// Restores the window and makes it the foreground window, with the input
// of its thread attached to the foreground thread's meanwhile; nothing when
// its thread already has the foreground.
void RaisePeerWindow(HWND peer)
{
    if (IsIconic(peer)) ShowWindow(peer, SW_RESTORE);
    DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    DWORD peerThread = GetWindowThreadProcessId(peer, nullptr);
    if (foregroundThread == peerThread) return;
    // Attaching the peer's input to the foreground thread lets SetForegroundWindow take effect,
    // and the attachment is undone right after. If attaching fails, the window is only restored.
    if (AttachThreadInput(peerThread, foregroundThread, TRUE)) {
        SetForegroundWindow(peer);
        AttachThreadInput(peerThread, foregroundThread, FALSE);
    }
}

}  // namespace

CRuntimeClass* ClH160Proc::GetThisClass()
{
    return layer::CreatableClass<ClH160Proc, ClBaseProc>("ClH160Proc");
}

CRuntimeClass* ClH160Proc::GetRuntimeClass() const
{
    return GetThisClass();
}

int32_t ClH160Proc::ReadRouteFlag(const StDATAINFO* info, int item, unsigned char* flag)
{
    if (info == nullptr || flag == nullptr) return -1;
    ClUtyDataAux aux;
    int32_t offset = -1;
    int32_t length = -1;
    aux.GetItemPos(item, &offset, &length);
    // Only an item with a known position and a length of exactly one byte is read. A null
    // argument, an unknown item, another length or a failed read all give -1.
    if (offset < 0 || length != 1) return -1;
    return aux.ReadArea(info, offset, length, flag) == 0 ? 0 : -1;
}

int32_t ClH160Proc::Execute()
{
    if (!ClDataMgr::Inst()->GetSetMgr() || !DataSets()) return Record(-1004, __LINE__);
    unsigned char flag = 0;
    if (ReadRouteFlag(DataSets()->GetSelectedInfo(), kRouteItem, &flag) != 0) return Record(-1, __LINE__);
    // Any flag other than 1, for example 0 or 2, goes to the bank-feed program. Its own result is
    // recorded there, and Execute still returns 0.
    if (flag != 1) {
        StartBankFeed();
        return 0;
    }

    // The value is 1 only in the clinic application type with the clinic mode set to 1, otherwise
    // 0.
    int medicalMode =
        ClSysEnvMgr::GetAppType() == kAppTypeClinic && ClSysEnvMgr::GetLedgoraclinicMode() == 1 ? 1 : 0;
    unsigned char id1[16] = {};
    unsigned char id2[16] = {};
    unsigned char id3[16] = {};
    bool accountingOffice = false;
    // The accounting-office case needs three things: a link, a login answer of 0 and a successful
    // classification. A login answer of 1 is recorded here, since LoginILgr returns 1 without
    // recording it.
    if (IsILgrLinked()) {
        if (int32_t login = LoginILgr(AfxGetMainWnd()); login != 0) {
            Record(login, __LINE__);
        } else {
            int32_t userClass = 0;
            int32_t answer = ClILgrMgr::GetUserClassification(&userClass);
            if (answer != 0)
                Record(answer, __LINE__);
            else
                accountingOffice = userClass == ILGR_USERCLASS_ACCOUNTINGOFFICE;
        }
    }
    int32_t parameter = 0;
    const char* text1 = "";
    const char* text2 = "";
    if (accountingOffice) {
        // If the login parameter cannot be read, the defaults are restored, so the jump goes ahead
        // as it does for other users.
        if (int32_t answer = ClILgrMgr::GetLoginParameter(&parameter, &text1, &text2); answer != 0) {
            Record(answer, __LINE__);
            parameter = 0;
            text1 = "";
            text2 = "";
        }
    }
    ClUtyBankFeedLib library;
    library.SetMode(0);
    // Null texts from the login parameter are passed as empty strings. A failed jump records
    // -1000, and a successful one records 0.
    if (library.KCAuthSyncJump(parameter, text1 ? text1 : "", text2 ? text2 : "", medicalMode, id1, id2,
                               id3) != 0)
        return Record(-1000, __LINE__);
    return Record(0, __LINE__);
}

int ClH160Proc::IsILgrLinked()
{
    ClSetData* dataSets = ClDataMgr::Inst()->GetSetMgr() ? DataSets() : nullptr;
    if (!dataSets) {
        Record(-1004, __LINE__);
        return 0;
    }
    const StDATAINFO* selected = dataSets->GetSelectedInfo();
    if (!selected) {
        Record(-1004, __LINE__);
        return 0;
    }
    _ILgrSynchroMode mode = 0;
    dataSets->GetILgrMode(selected->companyNo, &mode);
    // Modes 1 to 3 count as linked. A missing data set or selection records -1004 and answers 0.
    return mode >= 1 && mode <= 3 ? 1 : 0;
}

int32_t ClH160Proc::LoginILgr(CWnd* owner)
{
    // Without a link, no login is tried and 0 is returned. Answers 0 and 1 pass through
    // unrecorded, and any other answer is recorded.
    if (!IsILgrLinked()) return 0;
    int32_t answer = ClILgrMgr::Login(owner, 0);
    if (answer == 0 || answer == 1) return answer;
    return Record(answer, __LINE__);
}

int32_t ClH160Proc::StartBankFeed()
{
    HWND owner = MainWindow();
    BankFeedLink& link = static_cast<ClLgrApp*>(AfxGetApp())->m_BankFeedLink;
    // A nonzero answer stops the command with its message and -21101 before the link is looked at.
    if (IsBankFeedInstalled() != 0) {
        ClMsgMgr::DispMsg(owner, 28558);
        return Record(-21101, __LINE__);
    }
    // While the link is in state 1 and its peer is alive, a second start is refused with -21102.
    if (link.GetState() == 1 && link.IsPeerAlive()) {
        ClMsgMgr::DispMsg(owner, 10589);
        return Record(-21102, __LINE__);
    }
    // A peer window that is no longer alive is cleared first, so the test below decides between
    // raising and launching.
    if (link.GetPeerWindow() && !link.IsPeerAlive()) link.Clear();
    if (link.IsPeerAlive()) {
        if (HWND peer = link.GetPeerWindow()) RaisePeerWindow(peer);
    } else {
        static const unsigned char zero[16] = {};
        // A new launch gets three zeroed ids and the main window as its owner.
        link.Launch(zero, zero, zero, owner);
    }
    return 0;
}
