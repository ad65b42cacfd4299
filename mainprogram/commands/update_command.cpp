// The online-update command.
#include "update_command.h"

#include <string>

#include <services/uty_online_update.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/end_mgr.h>
#include <win32/message.h>
#include <win32/module.h>

#include "../online_update_steps.h"

int32_t ClH100Proc::Execute()
{
    char modulePath[261] = {};
    // A null module handle gives the path of the running program itself.
    if (GetModuleFileNameA(HMODULE(), modulePath, sizeof modulePath) == 0) return 1;
    ClUtyOnlineUpdate update(CommandOwner(), modulePath);
    std::string symbol = OnlineUpdateSymbol();
    if (!update.CheckUpdate(symbol.c_str(), 1, HMONITOR(), nullptr)) return 1;
    // The code starts at 33, and the failure warning shows whatever value RunUpdater leaves in it.
    int32_t code = 33;
    if (!update.RunUpdater(ClSysEnvMgr::GetAppShareMemName(0), ClSysEnvMgr::GetAppMutexName(0), &code)) {
        ShowUpdateStartFailure(code);
        return 1;
    }
    // The exit confirmation is switched off first, so the posted WM_CLOSE ends the program without
    // asking.
    ClEndMgr::Inst()->SetExecExitConfirmMsg(0);
    if (HWND main = CommandOwner()) PostMessageA(main, WM_CLOSE, 0, 0);
    return 0;
}
