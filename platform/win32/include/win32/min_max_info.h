// What WM_GETMINMAXINFO points to (lParam): the sizes a window may take.
#pragma once

#include <win32/message.h>

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
