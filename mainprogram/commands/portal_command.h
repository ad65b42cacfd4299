// ClQ020Proc: the portal site of the online-accounting service. The user
// logs in first when not yet authenticated; the service's rights are then
// taken over and the menus rebuilt before the portal opens.
#pragma once

#include <cstdint>

#include "own_proc.h"

class ClQ020Proc : public OwnProc<ClQ020Proc> {
public:
    static constexpr const char* kClassName = "ClQ020Proc";
    // 0 opened; 1 when the login was cancelled; the login's or the rights'
    // failing code as it came. Shows no message of its own.
    int32_t Execute() override;
};
