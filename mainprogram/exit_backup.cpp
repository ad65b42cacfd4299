// The backup at exit: whether it runs (and with which task), the notice
// before it, and the exit task opened with its block.
#include "exit_backup.h"

#include <ledgerheart/user_records.h>
#include <noticedesk/msg_mgr.h>
#include <services/app_types.h>
#include <services/kivo_hpr.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/app_mgrs.h>
#include <sharedground/cmd_id_mgr.h>
#include <sharedground/data_mgr.h>
#include <sharedground/filter_mgr.h>
#include <sharedground/menu_mgr.h>
#include <sharedground/save_mgr.h>
#include <sharedground/task_mgr.h>

#include <cstring>
#include <memory>

#include <mfc/app.h>
#include <win32/bstr.h>
#include <win32/memory.h>
#include <win32/window.h>

#include "command_road.h"
#include "end_backup_msg_dlg.h"
#include "lgr_app.h"
#include "main_frame.h"

namespace {

constexpr const char* kShareTaskCode = "F090";

StEXITBACKUPPARAM& BlockOf(int32_t task)
{
    static StEXITBACKUPPARAM block14{};
    static StEXITBACKUPPARAM block19{};
    return task == 19 ? block19 : block14;
}

void DeleteClient(void* client)
{
    delete static_cast<ClKivoHpr*>(client);
}

int32_t RightOf(int32_t task)
{
    const StMNKINFO* info = ClMenuMgr::GetMenuInfo(1, task);
    return info ? ClFilterMgr::FilterCheckKengen(info->rightsKey) : 0;
}

bool Usable(int32_t task)
{
    int32_t status = ClMenuMgr::GetMenuStatusByTaskNoEx(1, task);
    return status != 0 && (status & 4) == 0;
}

bool UserKnown()
{
    ClSysUser* user = ClDataMgr::Inst()->GetSysUserObject();
    if (!user) return false;
    char userId[65] = {};
    if (user->GetCurUserID(userId) != 0) return false;
    StRYSINFO info{};
    return user->GetUserInfo(userId, &info) == 0;
}

bool StartedAsBModeCopy()
{
    auto* app = dynamic_cast<ClLgrApp*>(AfxGetApp());
    return app && app->m_bStartedAsBModeCopy;
}

// The share record of the data bank; a component error reads as none.
KivoTaskRecord ReadShareRecord(ClKivoHpr& client)
{
    try {
        return client.GetTaskRecord(kShareTaskCode);
    } catch (const ComError&) {
        return {};
    }
}

void WriteShareRecord(ClKivoHpr& client, int64_t value1, int64_t value2)
{
    KivoTaskRecord record;
    record.code = kShareTaskCode;
    record.value1 = value1;
    record.value2 = value2;
    try {
        client.SetTaskRecord(record);
        client.SaveSettings(0);
    } catch (const ComError&) {
        // Not saved: the exit goes on.
    }
}

// The notice's resources are the main program's own: the resource module
// is switched to it for the time of the notice and restored afterwards.
class OwnResources {
public:
    OwnResources() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    ~OwnResources() { AfxSetResourceHandle(saved_); }
    OwnResources(const OwnResources&) = delete;
    OwnResources& operator=(const OwnResources&) = delete;

private:
    HINSTANCE saved_ = AfxGetResourceHandle();
};

// Shows the notice; the client made for it goes back through `client`
// (null, with -1000 recorded, when it cannot be prepared: no backup).
bool ShowExitNotice(ClMainFrame* frame, int32_t task, ClKivoHpr** client)
{
    OwnResources resources;
    auto made = std::make_unique<ClKivoHpr>(frame);
    if (!made->Init()) {
        ClMsgMgr::SetLastError(-1000, __FILE__, __LINE__);
        return false;
    }
    KivoTaskRecord before = ReadShareRecord(*made);
    bool share = before.code.has_value() && before.value1 != 0;
    ClEndBackupMsgDlg notice(frame);
    if (task != 19 && ClVerdaMgr::GetVerdaStartMode() != 1 && ClSysEnvMgr::GetAppPackageStyle() != 1)
        notice.SetShareChk(share ? 1 : 0);
    notice.SetBackupTask(task);
    notice.AttachKivoHpr(made.get());
    notice.DoModal();
    made->SetOwner(frame);
    char record[kExitNoticeRecordSize] = {};
    int32_t notAgain = notice.GetDispMsgNextTime();
    std::memcpy(record, &notAgain, sizeof notAgain);
    ClSaveMgr::SetSaveData(2, kExitNoticeKey, record, sizeof record);
    // The share choice is written only when the notice offered it: a
    // notice without the share area would overwrite a kept "yes" with 0.
    if (notice.ShareOffered()) WriteShareRecord(*made, notice.GetShareChk(), before.value2);
    *client = made.release();
    return true;
}

}  // namespace

const StEXITBACKUPPARAM& ExitBackupBlock(int32_t task)
{
    return BlockOf(task);
}

int ClMainFrame::DecideExitBackup(int hidden, int32_t*, int32_t* task, ClKivoHpr** client)
{
    if (StartedAsBModeCopy() || ClVerdaMgr::GetVerdaStartMode() == 1) return 0;
    if (ClSysEnvMgr::GetBackupHiding() == 1 && ClSysEnvMgr::GetAppType() == kAppTypeClinic) return 0;
    if (!UserKnown()) return 0;
    int32_t state = ClDataMgr::GetDBState();
    int32_t right14 = RightOf(14);
    int32_t right19 = RightOf(19);
    if (*task == 14 && hidden && state <= 4 && right14) return 0;
    if (*task == 19 && hidden && state <= 2 && ClSysEnvMgr::GetAppPackageType() != 2 && right19) return 0;

    char record[kExitNoticeRecordSize] = {};
    ClSaveMgr::GetSaveData(2, kExitNoticeKey, record, sizeof record, nullptr);
    int32_t notAgain = 0;
    std::memcpy(&notAgain, record, sizeof notAgain);
    if (notAgain == 0 && !ShowExitNotice(this, *task, client)) return 0;

    if (ClSysEnvMgr::GetAppPackageType() == 2 && *task == 19) {
        ClMsgMgr::DispMsg(m_hWnd, hidden ? 10940 : 10941);
        *task = 14;
    }
    int32_t refusal = 0;
    if (*task == 14 && !right14)
        refusal = 10942;
    else if (*task == 19 && !right19)
        refusal = 10943;
    else if (*task == 14 && hidden && state <= 4)
        refusal = 10944;
    else if (*task == 14 && !hidden && state <= 3)
        refusal = 10945;
    if (refusal) {
        ClMsgMgr::DispMsg(m_hWnd, refusal);
        return 0;
    }
    return Usable(*task) ? 1 : 0;
}

void ClMainFrame::StartExitBackup(int hidden, int32_t group, int32_t task, ClKivoHpr** client)
{
    if (hidden) ShowWindow(SW_HIDE);
    if (task != 14 && task != 19) return;
    ClTaskMgr::SetExitTask(1, task, 0);
    StEXITBACKUPPARAM& block = BlockOf(task);
    std::memset(&block, 0, sizeof block);
    block.second = 24;
    block.hidden = hidden ? 1 : 0;
    block.client = *client ? layer::RegisterOwnedPtr(*client, DeleteClient) : 0;
    *client = nullptr;
    SendMessage(UM_OPENCOMMAND, ClCmdIDMgr::TaskToCmd(group, task, 0, 0), reinterpret_cast<LPARAM>(&block));
    // A task that was only activated, or not made, did not take the
    // client: it is deleted here rather than lost.
    layer::DeleteOwnedPtr(block.client);
}

void ClMainFrame::RunExitBackup()
{
    ClSysUser* user = ClDataMgr::Inst()->GetSysUserObject();
    StRYKINFO environment{};
    if (!user || user->GetUserEnv(&environment) != 0) return;
    int32_t setting = environment.BackupType;
    if (setting == 2) return;
    int32_t group = 1;
    int32_t task = ExitBackupTask(setting);
    int hidden = ExitBackupHidden(setting);
    ClKivoHpr* client = nullptr;
    if (!DecideExitBackup(hidden, &group, &task, &client)) {
        delete client;
        return;
    }
    StartExitBackup(hidden, group, task, &client);
    if (client) {
        ClMsgMgr::SetLastError(-1004, __FILE__, __LINE__);
        delete client;
    }
}
