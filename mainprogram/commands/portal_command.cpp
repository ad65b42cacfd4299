// The portal command.
#include "portal_command.h"

#include <remoteledger/ilgr_mgr.h>
#include <sharedground/menu_mgr.h>

int32_t ClQ020Proc::Execute()
{
    ClILgrMgr* service = ClILgrMgr::Inst(nullptr);
    CWnd* main = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    // An authenticated session only gets the main window as its new parent; otherwise the login
    // runs under the main window.
    if (service->IsAuthenticated() != 0) {
        service->SetParentWnd(main);
    } else {
        service->SetProgressWindowText("ポータルサイト");
        service->SetParentWnd(main);
        int32_t login = service->Login(main, 0);
        if (login == 1) return 1;
        if (login != 0) return login;
    }
    int32_t rights = service->SetIkkatuKengen();
    // Rights results 0 and 1 both continue; the menus are then reloaded so they reflect the rights
    // before the portal opens.
    if (rights != 0 && rights != 1) return rights;
    ClMenuMgr::ReLoadMenu(1);
    service->OpenPortalURL();
    return 0;
}
