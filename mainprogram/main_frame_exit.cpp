// The main frame's close: WM_CLOSE runs the exit sequence in its order, a
// stop leaving the program open; WM_QUERYENDSESSION runs it for the end of
// the session.
#include <datahelpers/cmn_proc_hpr.h>
#include <folderwarden/log_mgr.h>
#include <ledgerheart/set_records.h>
#include <ledgerheart/user_records.h>
#include <noticedesk/msg_mgr.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/app_mgrs.h>
#include <sharedground/copy_mgrs.h>
#include <sharedground/data_mgr.h>
#include <sharedground/end_mgr.h>
#include <sharedground/save_mgr.h>
#include <sharedground/task_mgr.h>

#include <cstring>
#include <vector>

#include <mfc/app.h>
#include <mfc/menu.h>
#include <win32/menu.h>
#include <win32/message.h>
#include <win32/window.h>

#include "main_frame.h"

namespace {

constexpr int32_t kNo = 7;
constexpr int32_t kCancel = 2;

#pragma pack(push, 1)
// The data-sync task's block: the mode it runs in and its answer, written
// before CreateTask returns (non-zero keeps the program running).
struct StDATASYNCPARAM {
    int32_t mode;
    int32_t answer;
};
#pragma pack(pop)
static_assert(sizeof(StDATASYNCPARAM) == 8);

// 1 when the user's window status is saved at exit (0 when unreadable).
int32_t RestoreFlag()
{
    ClSysUser* user = ClDataMgr::Inst()->GetSysUserObject();
    StRYKINFO environment{};
    if (!user || user->GetUserEnv(&environment) != 0) return 0;
    return environment.WndStatusSave != 0 ? 1 : 0;
}

// "ADX00000": the frame's placement for the next start, when the user
// keeps the window status.
void SavePlacement(HWND frame)
{
    if (!RestoreFlag()) return;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (::GetWindowPlacement(frame, &placement))
        ClSaveMgr::SetSaveData(1, "ADX00000", &placement, sizeof placement);
}

void SaveOpenTasks()
{
    ClTaskMgr::SaveTasks(RestoreFlag() ? 0 : 1);
}

// The application's main window has its close item greyed while the
// program starts up.
bool CloseItemGreyed()
{
    CWnd* main = AfxGetMainWnd();
    if (!main) return false;
    CMenu* systemMenu = main->GetSystemMenu(FALSE);
    return systemMenu && (systemMenu->GetMenuState(SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

int32_t RunDataSync(int32_t mode)
{
    StDATASYNCPARAM block{};
    block.mode = mode;
    ClTaskMgr::CreateTask(1, 249, &block, 0, 0);
    return block.answer;
}

// The online-accounting service's say on the exit; true: go on.
bool ServiceLetsGo()
{
    switch (ClEndMgr::ILgrExecExitConfirmMsg()) {
        case 0:
            return ClEndMgr::ExecExitConfirmMsg() != kNo;
        case 1:
            RunDataSync(2);
            return false;
        case 3:
            return false;
        case 4:
            return RunDataSync(1) == 0;
        case 5:
            if (ClEndMgr::ExecExitConfirmMsg() == kNo) return false;
            return RunDataSync(1) == 0;
        default:
            return true;
    }
}

}  // namespace

void ClMainFrame::MapExitMessages()
{
    MapMessage(WM_QUERYENDSESSION, [this](WPARAM w, LPARAM l) { return OnQueryEndSession(w, l); });
}

int ClMainFrame::PartnerStartCheck()
{
    if (ClVerdaMgr::GetVerdaStartMode() != 1) return 1;
    std::vector<StDATAINFO> list;
    if (ClDataMgr::GetDataInfoListByKshNo(0, &list) != 0 || list.empty()) return 1;
    const StDATAINFO& first = list.front();
    bool mixed = false;
    bool holdsKind = false;
    for (const StDATAINFO& info : list) {
        if (info.companyNo != first.companyNo) mixed = true;
        if (info.kind == 3 || info.kind == 4) holdsKind = true;
    }
    if (!mixed || !holdsKind) return 1;
    ClCmnProcHpr helper;
    int style = first.dateStyle == 1 ? 2 : 1;
    CString from = helper.FormatDate(first.fiscalFirstDay, style, 1);
    CString to = helper.FormatDate(first.fiscalLastDay, style, 1);
    char name[sizeof first.name + 1] = {};
    std::memcpy(name, first.name, sizeof first.name);
    int32_t answer =
        ClMsgMgr::DispMsg(m_hWnd, 10057, "FirstVariableArgument", name, from.GetString(), to.GetString());
    return answer == kCancel ? 0 : 1;
}

void ClMainFrame::OnClose()
{
    if (CloseItemGreyed()) return;
    if (ClSysEnvMgr::GetSMode() == 1 && ClSModeOwnerMgr::GetSModeCount() > 0) {
        ClMsgMgr::DispMsg(m_hWnd, 10986);
        return;
    }
    if (ClSysEnvMgr::GetBMode() == 1 && ClBModeOwnerMgr::GetChildStatus() == 1) {
        const char* job = ClTaskMgr::FindTask(1, 222, 0) ? "一括印刷依頼" : "一括PDF出力";
        ClMsgMgr::DispMsg(m_hWnd, 10995, "FirstVariableArgument", job, job);
        return;
    }
    if (PartnerStartCheck() == 0) return;
    if (ClSysEnvMgr::GetBMode() != 0 && !ServiceLetsGo()) return;
    if (!shutdownFlag_) {
        SaveOpenTasks();
        if (ClTaskMgr::DeleteAllTasks(2, 0, 1) != 0) return;
    }
    if (ClSysEnvMgr::GetSMode() == 0) {
        if (int32_t code = ClSModeChildMgr::SendEndMessage_ToOwner(); code != 0) {
            ClMsgMgr::SetLastError(code, __FILE__, __LINE__);
            return;
        }
    }
    if (ClSysEnvMgr::GetBMode() == 0) {
        if (int32_t code = ClBModeChildMgr::SendEndMessage_ToOwner(); code != 0) {
            ClMsgMgr::SetLastError(code, __FILE__, __LINE__);
            return;
        }
    }
    ClTaskMgr::DeleteAllTasks(0, 0, 0);
    SavePlacement(m_hWnd);
    ClSRKMgr::HideSRKBox(0);
    ClSRKMgr::EndSRKBox();
    ClSRKMgr::Release();
    ClOperationLogMgr::UseOutputLogType(2, 0);
    ClOperationLogMgr::UseOutputLogType(3, 0);
    RunExitBackup();
    CMDIFrameWnd::OnClose();
}

LRESULT ClMainFrame::OnQueryEndSession(WPARAM, LPARAM)
{
    SavePlacement(m_hWnd);
    SaveOpenTasks();
    if (ClTaskMgr::DeleteAllTasks(2, 0, 1) != 0) return 0;
    shutdownFlag_ = 1;
    HWND frame = m_hWnd;
    SendMessage(WM_CLOSE);
    // A close that stopped leaves the frame open: the session end is
    // refused and a later close saves the tasks again. A finished close
    // has destroyed the frame (and this object).
    if (::IsWindow(frame)) {
        shutdownFlag_ = 0;
        return 0;
    }
    return 1;
}
