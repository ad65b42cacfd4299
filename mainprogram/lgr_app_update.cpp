// The application object's part of the online update and the notices. The
// update check and the notices ask the update library (updategate, loaded
// by name from the program's folder); no stand-in of it is built in yet, so
// it never loads: the check answers FALSE without an exit request (the
// program goes on), the notices FALSE (recorded by the caller). No upgrade
// record is kept by this installation, so nothing is taken over.
#include "lgr_app.h"

#include <noticedesk/msg_mgr.h>
#include <settingsvault/sys_env_mgr.h>

namespace {

constexpr char kSource[] = "LgrApp";

bool IsCopy()
{
    return ClSysEnvMgr::GetSMode() == 0 || ClSysEnvMgr::GetBMode() == 0;
}

}  // namespace

BOOL ClLgrApp::CheckOnlineUpdate(int32_t, BOOL* exitRequest)
{
    if (exitRequest) *exitRequest = FALSE;
    return FALSE;
}

BOOL ClLgrApp::ShowNoticeInfo()
{
    if (IsCopy()) return FALSE;
    return ClSysEnvMgr::GetAppPackageMode() == 1 ? TRUE : FALSE;
}

BOOL ClLgrApp::ReadUpgradeInfo(char*, int32_t* viaOnlineUpdate, char* path)
{
    if (viaOnlineUpdate) *viaOnlineUpdate = 0;
    if (path) *path = '\0';
    return FALSE;
}

int32_t ClLgrApp::TakeOverSettingsFile(const char*)
{
    return ClMsgMgr::SetLastError(-1013, kSource, __LINE__);
}
