// The exit manager: the confirmations asked before the program closes.
// ILgrExecExitConfirmMsg is the online-accounting service's say (0: ask the
// ordinary confirmation, 1: sync the data and stay, 2: go on, 3: stay, 4:
// sync and maybe stay, 5: ask, then as 4); here it answers 0 unless
// scripted ("ClEndMgr::ILgrExecExitConfirmMsg"). ExecExitConfirmMsg asks
// the user whether to end the program (IDYES 6 or IDNO 7), unless a
// setter or a script ("ClEndMgr::ExecExitConfirmMsg") decided the answer.
#pragma once

#include <cstdint>

class ClEndMgr {
public:
    static ClEndMgr* Inst();
    static int32_t ILgrExecExitConfirmMsg();
    static int32_t ExecExitConfirmMsg();
    // 0: the next ExecExitConfirmMsg asks nothing and answers 6 (yes), as
    // after an online update that must end the program; 1: it asks again.
    static void SetExecExitConfirmMsg(int32_t ask);
    // 1 while the next close asks, 0 once a caller switched it off.
    static int32_t GetExecExitConfirmMsg();
};
