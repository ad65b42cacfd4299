// Local time, fixed by LEDGORA_CLOCK ("yyyy-mm-ddThh:mm:ss") when it is set so
// that runs and tests see one date; tick counts and sleeps are always real.
#pragma once

#include <cstdint>
#include <ctime>

#include <win32/types.h>

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;  // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

void GetLocalTime(LPSYSTEMTIME time);

// Milliseconds since an arbitrary start, wrapping at 2^32, advancing in
// steps of the system's tick (a few milliseconds).
DWORD GetTickCount();
void Sleep(DWORD milliseconds);

// The CRT's `time` and `localtime` in their explicit 64-bit forms: seconds
// since 1970 of the (possibly fixed) local clock, and their local calendar
// fields (a per-thread result; null when the value cannot be converted).
int64_t _time64(int64_t* out);
struct tm* _localtime64(const int64_t* seconds);
