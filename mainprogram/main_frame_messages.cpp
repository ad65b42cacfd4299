// The frame's private messages (bars shown or hidden, the progress display,
// the cloud data bank's account, the copy instances, the fatal exit) and the
// notifications it gives on clicks, commands, moves, activation and menus.
#include <cstring>
#include <string>

#include <noticedesk/msg_mgr.h>
#include <presswarden/prn_mgr.h>
#include <services/kivo_hpr.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/change_mgr.h>
#include <sharedground/copy_mgrs.h>
#include <sharedground/frame_mgrs.h>
#include <sharedground/menu_mgr.h>
#include <sharedground/status_bar_mgr.h>
#include <sharedground/task_mgr.h>
#include <win32/window.h>

#include "frame_messages.h"
#include "lgr_app.h"
#include "main_frame.h"

namespace {

// Subject 3 and code 2 are what NotifyFrameMoved hands to the change manager. They are sent after
// every WM_MOVE and on clicks and commands seen in PreTranslateMessage.
constexpr int32_t kMovedSubject = 3;
constexpr int32_t kMovedCode = 2;
// Upper bounds on the account texts that UM_SETDATABANKTEXT points at. Bounded never reads further
// than these counts, even when a text has no terminator.
constexpr size_t kAccountIdBytes = 19;
constexpr size_t kAccountPasswordBytes = 251;

// At most `limit` bytes of a text handed in a message.
std::string Bounded(uintptr_t pointer, size_t limit)
{
    const char* text = reinterpret_cast<const char*>(pointer);
    // A null pointer gives an empty string. Otherwise strnlen stops at `limit`, so a 30-byte id
    // with the 19-byte limit keeps its first 19 bytes.
    return text == nullptr ? std::string() : std::string(text, strnlen(text, limit));
}

void NotifyFrameMoved(ClMainFrame* frame)
{
    // The frame itself goes with the notification, so observers of subject 3 can read its new
    // position or state.
    ClChangeMgr::GetSubject(kMovedSubject)->Notify(kMovedCode, frame);
}

}  // namespace

ClMainFrame::~ClMainFrame()
{
    // The shared managers are detached only while they still point at this frame's bars. A bar
    // attached by another owner stays attached.
    if (ClToolBarMgr::GetToolBar() == &toolBar_) ClToolBarMgr::Attach(nullptr);
    if (ClStatusBarMgr::GetStatusBar() == &statusBar_) ClStatusBarMgr::Attach(nullptr);
}

void ClMainFrame::MapFrameMessages()
{
    // The show and hide messages of each bar share one handler, which takes a flag for which one
    // was asked.
    MapMessage(UM_SHOWTOOLBAR, [this](WPARAM, LPARAM) { return OnShowToolBar(true); });
    MapMessage(UM_HIDETOOLBAR, [this](WPARAM, LPARAM) { return OnShowToolBar(false); });
    MapMessage(UM_SHOWSTATUSBAR, [this](WPARAM, LPARAM) { return OnShowStatusBar(true); });
    MapMessage(UM_HIDESTATUSBAR, [this](WPARAM, LPARAM) { return OnShowStatusBar(false); });
    MapMessage(UM_PROGRESSBEGIN, [this](WPARAM, LPARAM l) { return OnProgressBegin(l); });
    MapMessage(UM_PROGRESSEND, [this](WPARAM w, LPARAM) { return OnProgressEnd(w); });
    MapMessage(UM_PROGRESSSTEP, [this](WPARAM w, LPARAM l) { return OnProgressStep(w, l); });
    MapMessage(UM_SETDATABANKTEXT, [this](WPARAM w, LPARAM l) { return OnSetDataBankText(w, l); });
    // Only the S-mode owner (mode 1) acts: it closes the child named by the two parameters. Once
    // no child is left, it sets the mode to -1, no longer an owner.
    MapMessage(UM_SMODECHILDCLOSED, [](WPARAM w, LPARAM l) -> LRESULT {
        if (ClSysEnvMgr::GetSMode() != 1) return 0;
        ClSModeOwnerMgr::CloseChild(w, l);
        if (ClSModeOwnerMgr::GetSModeCount() == 0) ClSysEnvMgr::SetSMode(-1, 0);
        return 0;
    });
    // Answers 1 to any ping, so the sender learns that this frame is handling its messages.
    MapMessage(UM_SMODEPING, [](WPARAM, LPARAM) -> LRESULT { return 1; });
    // The B-mode owner has a single child to close, so the mode is reset to -1 each time without
    // counting.
    MapMessage(UM_BMODECHILDCLOSED, [](WPARAM, LPARAM) -> LRESULT {
        if (ClSysEnvMgr::GetBMode() != 1) return 0;
        ClBModeOwnerMgr::CloseChild();
        ClSysEnvMgr::SetBMode(-1, 0);
        return 0;
    });
    MapMessage(UM_BMODEPING, [](WPARAM, LPARAM) -> LRESULT { return 1; });
    // The B-mode child's start: it records the owner's window from lParam and reports progress
    // state 4. It then loads the D mode and creates task 222, the task OnClose looks for to choose
    // its message text, before closing.
    MapMessage(UM_BMODESTART, [this](WPARAM, LPARAM l) -> LRESULT {
        ClBModeChildMgr::SetDestWnd(l);
        ClBModeChildMgr::SetAndNotifyProgress(4, nullptr, 0, 0, 0, 0, 0);
        ClBModeChildMgr::LoadDMode();
        ClTaskMgr::CreateTask(10, 222, nullptr, 0, 0);
        // The close runs at once, as WM_CLOSE's own handling: called here
        // from this message, its last step (the framework's close) would not
        // destroy the frame.
        SendMessage(WM_CLOSE, 0, 0);
        return 0;
    });
    // The destination window is taken from each progress message before the notification, so a
    // changed owner window is followed.
    MapMessage(UM_BMODEPROGRESS, [](WPARAM, LPARAM l) -> LRESULT {
        ClBModeChildMgr::SetDestWnd(l);
        ClBModeChildMgr::NotifyProgress();
        return 0;
    });
    MapMessage(UM_FATALEXIT, [this](WPARAM, LPARAM) { return OnFatalExit(); });
    // Default runs first, so observers are told only after the frame has really moved.
    MapMessage(WM_MOVE, [this](WPARAM, LPARAM) {
        LRESULT result = Default();
        NotifyFrameMoved(this);
        return result;
    });
    // A nonzero low word is an activation; deactivation skips the exchange. An S-mode child (0)
    // pulls the exchange area from its owner, and an owner (1) pulls it from its child. Any other
    // mode pulls none. An application that is not a ClLgrApp passes a null area.
    MapMessage(WM_ACTIVATE, [this](WPARAM w, LPARAM) {
        LRESULT result = Default();
        if (LOWORD(w) != 0) {
            auto* app = dynamic_cast<ClLgrApp*>(AfxGetApp());
            StSwkExchangeArea* exchange = app ? &app->m_SwkExchange : nullptr;
            if (ClSysEnvMgr::GetSMode() == 0)
                ClSModeChildMgr::PopSwk_FromOwner(exchange);
            else if (ClSysEnvMgr::GetSMode() == 1)
                ClSModeOwnerMgr::PopSwk_FromChild(exchange);
            ClPrnMgr::EnablePrevWnd();
        }
        return result;
    });
    // The menu is rebuilt after the default handling each time it is about to open, so its items
    // match the current state.
    MapMessage(WM_INITMENU, [this](WPARAM, LPARAM) {
        LRESULT result = Default();
        ClMenuMgr::ReLoadMenu(0, 0);
        return result;
    });
}

BOOL ClMainFrame::PreCreateWindow(CREATESTRUCT& create)
{
    // Scroll bars are asked for before the base class sees the structure. The caption is emptied
    // after it, leaving OnUpdateFrameTitle to set the real title.
    create.style |= WS_HSCROLL | WS_VSCROLL;
    if (!CMDIFrameWnd::PreCreateWindow(create)) return FALSE;
    create.lpszName = "";
    return TRUE;
}

BOOL ClMainFrame::PreTranslateMessage(MSG* msg)
{
    // A null message is passed on untouched. Button presses and commands notify observers the same
    // way a move does.
    if (msg &&
        (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_COMMAND))
        NotifyFrameMoved(this);
    return CMDIFrameWnd::PreTranslateMessage(msg);
}

// Showing docks a floating bar first, so it comes back in the frame. Hiding a floating bar hides
// its floating frame without a layout pass, while a docked bar needs RecalcLayout to give its
// space back. toolBarShown_ records the request in every case.
LRESULT ClMainFrame::OnShowToolBar(bool show)
{
    if (show) {
        if (toolBar_.IsFloating()) DockControlBar(&toolBar_);
        toolBar_.ShowWindow(SW_SHOW);
        RecalcLayout();
    } else if (toolBar_.IsFloating()) {
        toolBar_.ShowFloatingFrame(FALSE);
    } else {
        toolBar_.ShowWindow(SW_HIDE);
        RecalcLayout();
    }
    toolBarShown_ = show ? 1 : 0;
    return 0;
}

// The status bar is never floating, so both directions only toggle visibility and recalculate the
// layout.
LRESULT ClMainFrame::OnShowStatusBar(bool show)
{
    statusBar_.ShowWindow(show ? SW_SHOW : SW_HIDE);
    RecalcLayout();
    statusBarShown_ = show ? 1 : 0;
    return 0;
}

// Both parameters are pointers to texts, copied with bounds before any use. If the client does not
// initialise to 1, the failure is only recorded as error -1000 and nothing is saved. The message
// returns 0 either way.
LRESULT ClMainFrame::OnSetDataBankText(WPARAM accountId, LPARAM password)
{
    const std::string id = Bounded(accountId, kAccountIdBytes);
    const std::string secret = Bounded(static_cast<uintptr_t>(password), kAccountPasswordBytes);
    ClKivoHpr client(this);
    if (client.Init() != 1) {
        ClMsgMgr::SetLastError(-1000, "MainFrm", __LINE__);
        return 0;
    }
    client.SetAccountId(id.c_str());
    client.SetAccountPassword(secret.c_str());
    client.SaveSettings(0);
    return 0;
}

LRESULT ClMainFrame::OnFatalExit()
{
    // The application ends the program on it as on an exception that escaped
    // a handler, and remembers it for the exit status.
    if (auto* app = dynamic_cast<ClLgrApp*>(AfxGetApp())) app->EndOnUnexpectedError(this);
    // Returns 0 also when the application is not a ClLgrApp, in which case nothing ends.
    return 0;
}
