// The command road: how a command id (menu, toolbar, direct menu, or the
// private message UM_OPENCOMMAND) reaches the task manager, and the states
// of the commands' menu items.
#pragma once

#include <mfc/wnd.h>

// The two ranges of command ids that open tasks: task ids, which hold the
// group and the task themselves, and the ids the command-id manager
// translates.
inline constexpr UINT kFirstTaskId = 100;
inline constexpr UINT kLastTaskId = 1000;
inline constexpr UINT kFirstManagerCommandId = 32768;
inline constexpr UINT kLastManagerCommandId = 57343;

// The private message to the main frame that opens the task of a command
// id (wParam) with a parameter block (lParam, or 0).
inline constexpr UINT UM_OPENCOMMAND = 25034;

// WM_COMMAND 100 to 1000: group = (id >> 8) & 0xFF, task = id & 0xFF. Nothing
// happens while the program starts up. The direct menu's guidance for
// group x 1000 + task, then the open task is activated (its reference count
// above 0) or the task is created.
void OpenTaskByTaskId(UINT id, bool startingUp);
// WM_COMMAND 32768 to 57343: the same through the command-id manager, with
// the sub-number and extra number, and SetTransitioned(1) on an activated
// task's window.
void OpenTaskByCommandId(UINT id, bool startingUp);
// UM_OPENCOMMAND: activates the open task of the command id (reference count
// not 0), or creates it with the parameter block; no guidance, and not
// held back during start-up. Answers 0.
LRESULT OpenCommand(WPARAM commandId, LPARAM parameterBlock);
// The state the toolbar manager gives the command: 0 enables the item, 1
// checks it (its enabled state untouched), 2 disables it, another value
// leaves it as it is.
void UpdateTaskCommand(CCmdUI* command);
