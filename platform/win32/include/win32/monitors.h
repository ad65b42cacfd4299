// Monitors and screen metrics: one table of monitors that a host (or the
// environment) sets, answered by the user32 calls that ask about screens.
//
// Table: each monitor has its rectangle and its work area (the rectangle
// less the task bar); the first is the primary one. Without a setting there
// is one monitor of 1920 x 1080 with a work area of 1920 x 1040.
// LEDGORA_MONITORS sets the table for a run:
// "L,T,R,B/WL,WT,WR,WB;..." (the work area may be left out: then it is the
// whole monitor). A value that does not read is refused with a note on
// stderr and the default is kept.
// Handles: a monitor handle is its position in the table plus 1; it stays
// valid while the table is not set again.
#pragma once

#include <vector>

#include <win32/message.h>
#include <win32/types.h>
#include <win32/window.h>

struct MONITORINFO {
    DWORD cbSize = 0;
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags = 0;
};
using LPMONITORINFO = MONITORINFO*;

inline constexpr DWORD MONITORINFOF_PRIMARY = 0x1;
inline constexpr DWORD MONITOR_DEFAULTTONULL = 0;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
inline constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_XVIRTUALSCREEN = 76;
inline constexpr int SM_YVIRTUALSCREEN = 77;
inline constexpr int SM_CXVIRTUALSCREEN = 78;
inline constexpr int SM_CYVIRTUALSCREEN = 79;
inline constexpr int SM_CMONITORS = 80;

inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

using MONITORENUMPROC = BOOL (*)(HMONITOR monitor, HDC dc, RECT* rect, LPARAM data);

// The metrics above; 0 for any other index.
int GetSystemMetrics(int index);
// Calls `callback` for each monitor in table order (that meets `clip`, when
// given) until it answers FALSE; the device context handed over is null.
BOOL EnumDisplayMonitors(HDC dc, const RECT* clip, MONITORENUMPROC callback, LPARAM data);
// FALSE with ERROR_INVALID_PARAMETER for an unknown monitor or a size other
// than sizeof(MONITORINFO).
BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info);
// The monitor that holds the largest part of the rectangle (or the point);
// when none does, the flag decides: null, the primary, or the nearest.
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
HMONITOR MonitorFromPoint(POINT point, DWORD flags);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
// 96 for LOGPIXELSX and LOGPIXELSY, 0 otherwise.
int GetDeviceCaps(HDC dc, int index);

namespace layer {

struct Monitor {
    RECT area;
    RECT work;
};

// Replaces the table (the first monitor is the primary one); an empty
// table goes back to the environment's or the default.
void SetMonitors(std::vector<Monitor> monitors);
std::vector<Monitor> Monitors();

}  // namespace layer
