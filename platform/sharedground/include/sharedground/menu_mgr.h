// The menu manager: what the menus call a task.
#pragma once

#include <cstdint>

// Calls: every operation is static.
class ClMenuMgr {
public:
    static ClMenuMgr* Inst();
    static void Release();

    // The name of task (group, task): the third part ("\n"-separated) of the
    // program's string resource group x 256 + task; "" when there is none.
    // The text stays valid until the next call.
    static const char* GetFuncName(int32_t group, int32_t task);

private:
    ClMenuMgr() = default;
};
