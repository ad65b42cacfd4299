// ClCmdIDMgr: command ids of tasks. A task of groups 1 to 3 (sub-number
// and extra number 0) has the arithmetic id group x 256 + task (100 to
// 1000). Other tasks have ids of this manager, 32768 to 57343: group x 256
// + task + 32768 for groups 0 and 4 to 95 (sub-number and extra number 0),
// and, for a task with a sub-number or an extra number, the next free id of
// the range 33024 to 33791 (which the rule leaves to groups 1 to 3, whose
// tasks never use it), given on first asking and kept for the process.
#pragma once

#include <cstdint>

class ClCmdIDMgr {
public:
    static ClCmdIDMgr* Inst();
    static void Release();

    // 0 with the task of a command id (extra may be null); -1003 for an
    // id that names no task.
    static int32_t CmdToTask(uint32_t id, int32_t* group, int32_t* task, int32_t* sub, int32_t* extra);
    // The command id of a task; 0 when it can have none (a group outside
    // 0 to 95, a task outside 1 to 255, or no id left).
    static uint32_t TaskToCmd(int32_t group, int32_t task, int32_t sub, int32_t extra);

private:
    ClCmdIDMgr() = default;
};
