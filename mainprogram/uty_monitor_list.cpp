// The monitor list.
#include "uty_monitor_list.h"

namespace {

constexpr LONG kMargin = 10;

}  // namespace

ClUtyMonitorList::ClUtyMonitorList()
{
    // The list is filled at construction; later monitor changes need another Refresh.
    Refresh();
}

ClUtyMonitorList::~ClUtyMonitorList() = default;

BOOL ClUtyMonitorList::Collect(HMONITOR monitor, HDC dc, RECT* rect, LPARAM self)
{
    // self is the object that Refresh passes to EnumDisplayMonitors.
    auto* list = reinterpret_cast<ClUtyMonitorList*>(self);
    // Monitors beyond the count asked for first are not written.
    if (list->filled_ < list->monitors_.size()) list->monitors_[list->filled_++] = {monitor, dc, *rect};
    return TRUE;
}

BOOL ClUtyMonitorList::Refresh()
{
    // The monitor count sizes the list before enumeration; any slots that Collect leaves unfilled
    // are dropped below.
    count_ = GetSystemMetrics(SM_CMONITORS);
    // The virtual screen's origin may be negative when a monitor lies to the left of or above the
    // primary one.
    int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    virtualScreen_ = {x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                      y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    monitors_.clear();
    filled_ = 0;
    // When no monitors are reported, the list stays empty and Refresh returns FALSE.
    if (count_ <= 0) return FALSE;
    monitors_.resize(static_cast<size_t>(count_));
    EnumDisplayMonitors(HDC(), nullptr, &Collect, reinterpret_cast<LPARAM>(this));
    monitors_.resize(filled_);
    return TRUE;
}

HMONITOR ClUtyMonitorList::GetMonitor(int index, RECT* rect) const
{
    if (rect) *rect = RECT{};
    if (index < 0 || index >= static_cast<int>(monitors_.size())) return HMONITOR();
    if (rect) *rect = monitors_[static_cast<size_t>(index)].rect;
    return monitors_[static_cast<size_t>(index)].monitor;
}

BOOL ClUtyMonitorList::IsOnWorkArea(int x, int y, int side) const
{
    if (side != 0 && side != 1) return FALSE;
    for (const Entry& entry : monitors_) {
        MONITORINFO info;
        info.cbSize = sizeof info;
        // A monitor whose information cannot be read is skipped.
        if (!GetMonitorInfoA(entry.monitor, &info)) continue;
        const RECT& w = info.rcWork;
        // With a work area from x 0 to 1920, side 0 takes x from -10 to 1910 and side 1 takes x
        // from 10 to 1930.
        bool across = side == 0 ? (w.left - kMargin <= x && x <= w.right - kMargin)
                                : (w.left + kMargin <= x && x <= w.right + kMargin);
        bool down = w.top - kMargin <= y && y <= w.bottom - kMargin;
        if (across && down) return TRUE;
    }
    return FALSE;
}

HMONITOR ClUtyMonitorList::MonitorFromRect(const RECT* rect, int fallback, RECT* monitorRect,
                                           RECT* workRect) const
{
    if (monitorRect) *monitorRect = RECT{};
    if (workRect) *workRect = RECT{};
    // An empty list or a null rectangle returns null without asking the system.
    if (monitors_.empty() || !rect) return HMONITOR();
    // With fallback 0, a rectangle off every monitor gives null, and both out rectangles stay
    // zeroed.
    HMONITOR monitor = ::MonitorFromRect(rect, fallback ? MONITOR_DEFAULTTOPRIMARY : MONITOR_DEFAULTTONULL);
    MONITORINFO info;
    info.cbSize = sizeof info;
    if (monitor && GetMonitorInfoA(monitor, &info)) {
        if (monitorRect) *monitorRect = info.rcMonitor;
        if (workRect) *workRect = info.rcWork;
    }
    return monitor;
}

HMONITOR ClUtyMonitorList::GetFirstMonitor() const
{
    return monitors_.empty() ? HMONITOR() : monitors_.front().monitor;
}
