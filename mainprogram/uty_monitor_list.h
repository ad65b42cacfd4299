// ClUtyMonitorList: the monitors with their rectangles, and on which
// monitor a point or rectangle lies (the main window's monitor at start-up
// and whether a saved placement can be restored).
#pragma once

#include <vector>

#include <win32/monitors.h>

class ClUtyMonitorList {
public:
    ClUtyMonitorList();
    virtual ~ClUtyMonitorList();

    BOOL Refresh();
    int GetCount() const { return static_cast<int>(monitors_.size()); }
    // The handle, or null and an empty rectangle for an index outside the list.
    HMONITOR GetMonitor(int index, RECT* rect) const;
    // TRUE when some monitor's work area W takes the corner: side 0 (a left
    // corner) W.left - 10 <= x <= W.right - 10, side 1 (a right corner)
    // W.left + 10 <= x <= W.right + 10, and W.top - 10 <= y <= W.bottom - 10.
    BOOL IsOnWorkArea(int x, int y, int side) const;
    // The monitor of the rectangle (the primary one as fallback when
    // `fallback` is not 0), with its monitor and work rectangles.
    HMONITOR MonitorFromRect(const RECT* rect, int fallback, RECT* monitorRect, RECT* workRect) const;
    HMONITOR GetFirstMonitor() const;

private:
    struct Entry {
        HMONITOR monitor;
        HDC dc;
        RECT rect;
    };
    static BOOL Collect(HMONITOR monitor, HDC dc, RECT* rect, LPARAM self);

    int count_ = 0;
    RECT virtualScreen_;
    std::vector<Entry> monitors_;
    size_t filled_ = 0;
};
