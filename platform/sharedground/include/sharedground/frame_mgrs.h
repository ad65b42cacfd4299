// The managers of the main frame's bars and of the direct menu, as far as
// the command road and the program's exit use them: the state of each
// task's command, and the direct menu's guidance and library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <win32/types.h>
#include <win32/window.h>

class CWnd;

// Messages of the direct-menu panel to the window that holds it: a button
// was clicked (wParam low word group x 1000 + task, high word an extra
// value), the panel wants a new minimum size (wParam width, lParam height),
// a click to log (wParam the button code).
inline constexpr UINT UM_DMBUTTONCLICKED = 3032;
inline constexpr UINT UM_DRAGSIZE = 3037;
inline constexpr UINT UM_DMBUTTONLOG = 3038;

class CToolBar;

// States of a task's command: 0 enabled, 1 checked, 2 disabled; a task
// whose state was never set answers 3, which callers take as "leave the
// item as it is".
class ClToolBarMgr {
public:
    static ClToolBarMgr* Inst();
    static void Release();

    static int32_t GetState(int32_t group, int32_t task);
    static int32_t SetState(int32_t group, int32_t task, int32_t state);
    // Forgets every state (tests).
    static void ClearStates();

    // The frame's toolbar (null: forget it). While one is attached, a state
    // set is shown on its buttons at once.
    static void Attach(CToolBar* toolbar);
    static CToolBar* GetToolBar();

private:
    ClToolBarMgr() = default;
};

// The direct menu ("操作ナビ"): every call is recorded (win32/call_record.h).
class ClDMenuMgr {
public:
    static ClDMenuMgr* Inst();
    static void Release();

    // Shows the direct menu's guidance for group x 1000 + task.
    static int32_t DispSNaviDlg(int32_t number);
    static int32_t Initiate();
    static int32_t Terminate();
    static int32_t Load_DirectMenuDLL();
    static int32_t Free_DirectMenuDLL();
    static int32_t SetDMenu_ClearAlarmDate(int32_t flag);
    static int32_t OutputDxToolStatesLog();

    // The panel (a stand-in for the direct-menu library's window): made as
    // the first child of `parent` over `rect`, with a button per task of
    // its table; freed with the library. The mode and focus type are kept.
    static int32_t InitiateDMenu(CWnd* parent, const RECT* rect, int32_t mode);
    static int32_t SetDMenu_ReArrangeFocusType(int32_t type);
    // The window that takes the panel's messages (3032, 3037, 3038); null
    // when no direct menu is open.
    static int32_t SetDMenuHandle(HWND window);
    static HWND GetDMenuHandle();
    // The caption line of the panel: the data text and the period text.
    static int32_t SetDMenu_DataInfoCaption(const char* caption, const char* period);
    static std::string GetDataInfoCaption();
    static std::string GetDataInfoPeriod();
    // The panel's buttons, group x 1000 + task, in their order.
    static std::vector<int32_t> PanelButtons();
    // A click on button `number`: message 3032 to the handle window. The
    // panel's buttons carry no log codes, so it sends no 3038. FALSE when
    // the panel is closed or has no such button.
    static BOOL ClickButton(int32_t number);

private:
    ClDMenuMgr() = default;
};
