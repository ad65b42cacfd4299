// The menu manager: what the menus call a task, and the menu record of a
// task with the rights keys that guard it.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
// The menu record of a task (232 bytes, little-endian). Callers read the
// rights key at +24 (ClFilterMgr::FilterCheckKengen) and the second key at
// +228 (ClFilterMgr::FilterCheck).
struct StMNKINFO {
    int32_t group;      // 0
    int32_t task;       // 4
    char reserved[16];  // 8, zero
    int32_t rightsKey;  // 24
    char name[200];     // 28, the task's name (Shift_JIS, NUL-terminated, cut to fit)
    int32_t secondKey;  // 228, 0: none
};
#pragma pack(pop)
static_assert(sizeof(StMNKINFO) == 232);

// The rights key of a task whose books list no menu records.
constexpr int32_t DefaultRightsKey(int32_t group, int32_t task)
{
    return group * 1000 + task;
}

// Calls: every operation is static.
class ClMenuMgr {
public:
    static ClMenuMgr* Inst();
    static void Release();

    // The name of task (group, task): the third part ("\n"-separated) of the
    // program's string resource group x 256 + task; "" when there is none.
    // The text stays valid until the next call.
    static const char* GetFuncName(int32_t group, int32_t task);
    // The menu record of task (group, task): the books' record, or, when
    // the books list none, a record for every task of the program's task
    // tables with key DefaultRightsKey and no second key; null when the task
    // has none (or the books cannot be read). The record stays valid until
    // the next call.
    static const StMNKINFO* GetMenuInfo(int32_t group, int32_t task);
    // Builds the menus anew: the frame's before it opens (0, 0), all of them
    // after the rights changed (1). Recorded with both arguments
    // ("ClMenuMgr::ReLoadMenu 1 0").
    static int32_t ReLoadMenu(int32_t flag, int32_t second = 0);

    // The main program's commands: the command id of the task whose window
    // is the main frame's active MDI child (ClCmdIDMgr::TaskToCmd), 0 when
    // no task window is active or its task has no id.
    static uint32_t GetActMdiMenuCmdID();
    // The menu status of a task: non-zero when the menus offer it; the bit
    // of value 4 set when it is offered but not usable. 1 for a task of the
    // program's task tables, else 0; scripted answers under
    // "ClMenuMgr::GetMenuStatusByTaskNoEx G T" come first.
    static int32_t GetMenuStatusByTaskNoEx(int32_t group, int32_t task);

private:
    ClMenuMgr() = default;
};
