// The main frame: creation, task-command states, UM_OPENCOMMAND and the
// help finder's two commands (the title in main_frame_title.cpp,
// WM_COPYDATA in main_frame_copy_data.cpp).
#include "main_frame.h"

#include <settingsvault/sys_env_mgr.h>
#include <sharedground/copy_mgrs.h>
#include <sharedground/data_mgr.h>
#include <string>

#include <win32/format.h>

#include "command_road.h"

CRuntimeClass* ClMainFrame::GetThisClass()
{
    // Registered under the name "ClMainFrame" with CMDIFrameWnd as its base; GetRuntimeClass
    // returns this same class.
    return layer::CreatableClass<ClMainFrame, CMDIFrameWnd>("ClMainFrame");
}

CRuntimeClass* ClMainFrame::GetRuntimeClass() const
{
    return GetThisClass();
}

ClMainFrame::ClMainFrame()
{
    // A single handler serves every command id from 1 to kLastManagerCommandId.
    MapUpdateCommandUIRange(1, kLastManagerCommandId,
                            [this](CCmdUI* command) { OnUpdateTaskCommand(command); });
    MapMessage(UM_OPENCOMMAND, [this](WPARAM w, LPARAM l) { return OnOpenCommand(w, l); });
    MapMessage(WM_COPYDATA, [this](WPARAM w, LPARAM l) { return OnCopyData(w, l); });
    MapCommand(ID_HELP_FINDER, [this] { OnHelpFinder(); });
    // Both help commands open the help finder.
    MapCommand(ID_DEFAULT_HELP, [this] { OnHelpFinder(); });
    MapFrameMessages();
    MapExitMessages();
}

int ClMainFrame::OnCreate(LPCREATESTRUCT create)
{
    // Creation fails with -1 when the base class or any bar fails, and the title is set only once
    // the parts exist.
    if (CMDIFrameWnd::OnCreate(create) == -1) return -1;
    if (!CreateFrameParts()) return -1;
    OnUpdateFrameTitle(TRUE);
    return 0;
}

void ClMainFrame::OnUpdateTaskCommand(CCmdUI* command)
{
    UpdateTaskCommand(command);
}

LRESULT ClMainFrame::OnOpenCommand(WPARAM commandId, LPARAM parameterBlock)
{
    return OpenCommand(commandId, parameterBlock);
}
