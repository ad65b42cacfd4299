// The menu manager's view of the frame: which task's window is in front.
#include <sharedground/menu_mgr.h>

#include <mfc/app.h>
#include <mfc/frame.h>
#include <sharedground/cmd_id_mgr.h>
#include <sharedground/task_mgr.h>

uint32_t ClMenuMgr::GetActMdiMenuCmdID()
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!frame) return 0;
    CMDIChildWnd* active = frame->MDIGetActive();
    if (!active) return 0;
    for (ClTask* task : ClTaskMgr::OpenTasks())
        if (task->GetWnd() == active)
            return ClCmdIDMgr::TaskToCmd(task->GetGroup(), task->GetTaskNo(), task->GetSubNo(),
                                         task->GetExtraNo());
    return 0;
}
