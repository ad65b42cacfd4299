// The exit manager's confirmations: scripted answers first, else the
// ordinary question to the user.
#include <sharedground/end_mgr.h>

#include <settingsvault/sys_env_mgr.h>
#include <sharedground/answers.h>

#include <string>

#include <mfc/app.h>
#include <win32/call_record.h>
#include <win32/window.h>

namespace {

// The answer given when the confirmation was switched off: 6, the Yes button's result of
// MessageBoxA.
constexpr int32_t kYes = 6;
// The fallback passed to NextAnswer, so any scripted value other than -1 decides the answer.
constexpr int32_t kNotScripted = -1;

// The flag that SetExecExitConfirmMsg, GetExecExitConfirmMsg and ExecExitConfirmMsg share; it
// starts true, so the user is asked until a caller switches it off.
bool& AskNext()
{
    static bool ask = true;
    return ask;
}

}  // namespace

ClEndMgr* ClEndMgr::Inst()
{
    static ClEndMgr manager;
    return &manager;
}

int32_t ClEndMgr::ILgrExecExitConfirmMsg()
{
    return layer::RecordedAnswer("ClEndMgr::ILgrExecExitConfirmMsg", 0);
}

int32_t ClEndMgr::ExecExitConfirmMsg()
{
    layer::RecordCall("ClEndMgr::ExecExitConfirmMsg");
    int32_t scripted = layer::NextAnswer("ClEndMgr::ExecExitConfirmMsg", kNotScripted);
    if (scripted != kNotScripted) return scripted;
    // Switching off lasts one close only: the flag is set back to true, so a later call asks
    // again.
    if (!AskNext()) {
        AskNext() = true;
        return kYes;
    }
    const char* package = ClSysEnvMgr::GetAppPackageNameVersionLess();
    std::string text = std::string(package ? package : "") + "を終了します。\nよろしいですか？";
    CWnd* main = AfxGetMainWnd();
    // With no main window the box has no owner; a null package name gives an empty title and text
    // head.
    return ::MessageBoxA(main ? main->m_hWnd : HWND(), text.c_str(), package ? package : "",
                         MB_YESNO | MB_ICONQUESTION);
}

void ClEndMgr::SetExecExitConfirmMsg(int32_t ask)
{
    layer::RecordCall("ClEndMgr::SetExecExitConfirmMsg " + std::to_string(ask));
    AskNext() = ask != 0;
}

int32_t ClEndMgr::GetExecExitConfirmMsg()
{
    return AskNext() ? 1 : 0;
}
