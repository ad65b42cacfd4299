// The command road from command ids to the task manager.
#include "command_road.h"

#include <sharedground/base_wnd.h>
#include <sharedground/cmd_id_mgr.h>
#include <sharedground/frame_mgrs.h>
#include <sharedground/task_mgr.h>

void OpenTaskByTaskId(UINT id, bool startingUp)
{
    // During start-up the command is dropped before any guidance is shown or any task is opened.
    if (startingUp) return;
    // Id 530 (0x212) gives group 2 and task 18, so the guidance number is 2018.
    int32_t group = static_cast<int32_t>((id >> 8) & 0xFF);
    int32_t task = static_cast<int32_t>(id & 0xFF);
    ClDMenuMgr::DispSNaviDlg(group * 1000 + task);
    ClTask* open = ClTaskMgr::FindTask(group, task, 0);
    // A found task with reference count 0 is treated as not open, and a new task is created.
    if (open && open->GetRefCnt() > 0)
        open->ActivateView();
    else
        ClTaskMgr::CreateTask(group, task, nullptr, 0, 0);
}

void OpenTaskByCommandId(UINT id, bool startingUp)
{
    int32_t group = 0, task = 0, sub = 0, extra = 0;
    // The id is translated before the start-up check, so the command-id manager is asked even when
    // nothing opens.
    ClCmdIDMgr::CmdToTask(id, &group, &task, &sub, &extra);
    if (startingUp) return;
    ClDMenuMgr::DispSNaviDlg(group * 1000 + task);
    ClTask* open = ClTaskMgr::FindTask(group, task, sub);
    if (open && open->GetRefCnt() > 0) {
        open->ActivateView();
        // The dynamic_cast leaves a task window that is not a ClBaseWnd unmarked.
        if (auto* window = dynamic_cast<ClBaseWnd*>(open->GetWnd())) window->SetTransitioned(1);
    } else {
        ClTaskMgr::CreateTask(group, task, nullptr, sub, extra);
    }
}

LRESULT OpenCommand(WPARAM commandId, LPARAM parameterBlock)
{
    int32_t group = 0, task = 0, sub = 0, extra = 0;
    ClCmdIDMgr::CmdToTask(static_cast<uint32_t>(commandId), &group, &task, &sub, &extra);
    ClTask* open = ClTaskMgr::FindTask(group, task, sub);
    // The parameter block is used only when a task is created; an already open task is activated
    // and the block is ignored.
    if (open && open->GetRefCnt() != 0)
        open->ActivateView();
    else
        ClTaskMgr::CreateTask(group, task, reinterpret_cast<void*>(parameterBlock), sub, extra);
    return 0;
}

void UpdateTaskCommand(CCmdUI* command)
{
    if (!command) return;
    UINT id = command->m_nID;
    int32_t group = 0, task = 0;
    // Ids below 32768 are decoded like task ids; the sub and extra numbers play no part in the
    // state, so null is passed for them.
    if (id < kFirstManagerCommandId) {
        group = static_cast<int32_t>((id >> 8) & 0xFF);
        task = static_cast<int32_t>(id & 0xFF);
    } else {
        ClCmdIDMgr::CmdToTask(id, &group, &task, nullptr, nullptr);
    }
    switch (ClToolBarMgr::GetState(group, task)) {
        case 0:
            command->Enable(TRUE);
            break;
        case 1:
            command->SetCheck(1);
            break;
        case 2:
            command->Enable(FALSE);
            break;
        default:
            break;
    }
}
