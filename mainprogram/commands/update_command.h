// ClH100Proc: the online update from the Help menu. When the updater
// starts, the program closes without asking (the updater replaces it).
#pragma once

#include <cstdint>

#include "own_proc.h"

class ClH100Proc : public OwnProc<ClH100Proc> {
public:
    static constexpr const char* kClassName = "ClH100Proc";
    // 0 when the updater started and WM_CLOSE was posted to the main
    // window; 1 silently without the module path or when the check finds
    // nothing to start; 1 after the warning when the start failed.
    int32_t Execute() override;
};
