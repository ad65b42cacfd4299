// The page request: the online-accounting service's login and its page.
#include "page_request.h"

#include <mfc/wnd.h>
#include <noticedesk/msg_mgr.h>
#include <remoteledger/ilgr_mgr.h>
#include <settingsvault/sys_env_mgr.h>

void OpenServicePage(HWND sender, COPYDATASTRUCT& request)
{
    if (request.cbData == 0) return;
    // The page number is kept before cbData is cleared, since it is all the request carries.
    const uint32_t page = request.cbData;
    request.cbData = 0;
    request.lpData = nullptr;
    if (!sender) return;
    CWnd* owner = CWnd::FromHandle(sender);
    if (ClILgrMgr::IsAuthenticated() != 0) {
        ClILgrMgr::SetParentWnd(owner);
    } else {
        // The login's progress window shows the package name without its version.
        ClILgrMgr::SetProgressWindowText(ClSysEnvMgr::GetAppPackageNameVersionLess());
        ClILgrMgr::SetParentWnd(owner);
        if (int32_t login = ClILgrMgr::Login(owner, 0); login != 0) {
            ClMsgMgr::SetLastError(login, "MainFrm", __LINE__);
            return;
        }
    }
    ClILgrMgr::OpenPFInfoURL(page);
}
