// Forwarding the Edit commands to the active function window's view.
#include "edit_commands.h"

#include <mfc/wnd.h>
#include <sharedground/cmd_id_mgr.h>
#include <sharedground/menu_mgr.h>
#include <sharedground/task_mgr.h>
#include <win32/message.h>
#include <win32/window.h>

int32_t PostEditMessage(UINT message)
{
    // An id of 0 means no function window is active.
    uint32_t id = ClMenuMgr::Inst()->GetActMdiMenuCmdID();
    if (id == 0) return 1;
    int32_t group = 0, task = 0, sub = 0;
    if (ClCmdIDMgr::Inst()->CmdToTask(id, &group, &task, &sub, nullptr) != 0) return 1;
    ClTask* found = ClTaskMgr::Inst()->FindTask(group, task, sub);
    if (!found || !found->GetWnd()) return 1;
    // The view is the first child of the task's window; posting returns at once, without waiting
    // for the view to act.
    HWND view = GetWindow(found->GetWnd()->m_hWnd, GW_CHILD);
    if (!view) return 1;
    PostMessageA(view, message, 0, 0);
    return 0;
}
