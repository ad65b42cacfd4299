// ClQ010Proc: the command of task (6, 66), "ケルミ連携切替", which opens the
// parallel-link switch over the main window.
#pragma once

#include <cstdint>

#include <sharedground/base_wnd.h>

class ClQ010Proc : public ClBaseProc {
public:
    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;

    // Runs the switch modally with the command flag 1; 0 whatever it answers.
    int32_t Execute() override;
};
