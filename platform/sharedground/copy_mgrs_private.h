// What the copy managers' stand-ins share: the start-up time of a copy.
#pragma once

#include <cstdint>

#include <win32/clock.h>

namespace copy_mgrs {

// hhmm of the clock now.
inline int32_t ClockHhmm()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wHour * 100 + now.wMinute;
}

}  // namespace copy_mgrs
