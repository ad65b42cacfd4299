// The main frame: creation, title, task-command states and UM_OPENCOMMAND
// (WM_COPYDATA in main_frame_copy_data.cpp).
#include "main_frame.h"

#include <settingsvault/sys_env_mgr.h>
#include <sharedground/copy_mgrs.h>
#include <sharedground/data_mgr.h>
#include <string>

#include <win32/format.h>

#include "command_road.h"

namespace {

constexpr UINT kLastTaskCommand = 57343;

// "(hh時mm分複製)": the time a copy started, hhmm.
std::string CopyMark(int32_t startUpTime)
{
    return layer::FormatToString("(%2ld時%02ld分複製)", startUpTime / 100, startUpTime % 100).value_or("");
}

}  // namespace

CRuntimeClass* ClMainFrame::GetThisClass()
{
    return layer::CreatableClass<ClMainFrame, CMDIFrameWnd>("ClMainFrame");
}

CRuntimeClass* ClMainFrame::GetRuntimeClass() const
{
    return GetThisClass();
}

ClMainFrame::ClMainFrame()
{
    MapUpdateCommandUIRange(1, kLastTaskCommand, [this](CCmdUI* command) { OnUpdateTaskCommand(command); });
    MapMessage(UM_OPENCOMMAND, [this](WPARAM w, LPARAM l) { return OnOpenCommand(w, l); });
    MapMessage(WM_COPYDATA, [this](WPARAM w, LPARAM l) { return OnCopyData(w, l); });
    MapExitMessages();
}

int ClMainFrame::OnCreate(LPCREATESTRUCT create)
{
    if (CMDIFrameWnd::OnCreate(create) == -1) return -1;
    OnUpdateFrameTitle(TRUE);
    return 0;
}

void ClMainFrame::OnUpdateFrameTitle(BOOL)
{
    if (!(GetStyle() & FWS_ADDTOTITLE)) return;
    char dataTitle[256] = {};
    ClDataMgr::GetSelectedDataTitle(dataTitle, 1);
    const char* package = ClSysEnvMgr::GetAppPackageName();
    std::string title;
    if (ClSysEnvMgr::GetSMode() == 0)
        title = layer::FormatToString("%s%s - %s", package,
                                      CopyMark(ClSModeChildMgr::GetStartUpTime()).c_str(), dataTitle)
                    .value_or("");
    else if (ClSysEnvMgr::GetBMode() == 0 && ClSysEnvMgr::GetLedgoraclinicMode() == 1)
        title = layer::FormatToString("%s%s - %s", package,
                                      CopyMark(ClBModeChildMgr::GetStartUpTime()).c_str(), dataTitle)
                    .value_or("");
    else
        title = layer::FormatToString("%s - %s", package, dataTitle).value_or("");
    SetWindowText(title.c_str());
}

void ClMainFrame::OnUpdateTaskCommand(CCmdUI* command)
{
    UpdateTaskCommand(command);
}

LRESULT ClMainFrame::OnOpenCommand(WPARAM commandId, LPARAM parameterBlock)
{
    return OpenCommand(commandId, parameterBlock);
}
