// The exit manager: whether the program's exit asks the user to confirm.
#pragma once

#include <cstdint>

// The setting lives for the process; 1 (ask) until a caller switches it
// off, as the update command does before it closes the program.
class ClEndMgr {
public:
    static ClEndMgr* Inst();
    static void SetExecExitConfirmMsg(int32_t confirm);
    static int32_t GetExecExitConfirmMsg();
};
