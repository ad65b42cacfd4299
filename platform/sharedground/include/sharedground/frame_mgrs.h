// The managers of the main frame's bars and of the direct menu, as far as
// the command road and the program's exit use them: the state of each
// task's command, and the direct menu's guidance and library.
#pragma once

#include <cstdint>

#include <win32/types.h>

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

private:
    ClDMenuMgr() = default;
};
