// The monitor table and the calls that answer from it.
#include <win32/monitors.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <win32/error.h>
#include <win32/module.h>

namespace {

std::vector<layer::Monitor> DefaultMonitors()
{
    // The single default monitor's work area is 40 pixels shorter at the bottom than its full
    // area.
    return {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}};
}

// It reads exactly four comma-separated base-10 numbers with nothing after them, and requires
// right > left and bottom > top. "0,0,1920,1080" reads; "0,0,0,1080" and "0,0,1,1x" do not.
bool ReadRect(const std::string& text, RECT& rect)
{
    long values[4];
    const char* at = text.c_str();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        values[i] = std::strtol(at, &end, 10);
        if (end == at) return false;
        at = end;
        if (i < 3) {
            if (*at != ',') return false;
            ++at;
        }
    }
    if (*at != '\0' || values[2] <= values[0] || values[3] <= values[1]) return false;
    rect = {static_cast<LONG>(values[0]), static_cast<LONG>(values[1]), static_cast<LONG>(values[2]),
            static_cast<LONG>(values[3])};
    return true;
}

// "L,T,R,B/WL,WT,WR,WB;..."; nullopt when any part does not read.
std::optional<std::vector<layer::Monitor>> ParseMonitors(const std::string& text)
{
    std::vector<layer::Monitor> monitors;
    size_t start = 0;
    // The <= lets empty text yield one empty part, which ReadRect refuses. A trailing ';' likewise
    // ends in an empty part, so the whole text fails.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        std::string one = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t slash = one.find('/');
        layer::Monitor monitor;
        if (!ReadRect(one.substr(0, slash), monitor.area)) return std::nullopt;
        // Without a '/', the work area equals the full area.
        monitor.work = monitor.area;
        if (slash != std::string::npos && !ReadRect(one.substr(slash + 1), monitor.work)) return std::nullopt;
        monitors.push_back(monitor);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (monitors.empty()) return std::nullopt;
    return monitors;
}

std::vector<layer::Monitor> FromEnvironment()
{
    const char* text = std::getenv("LEDGORA_MONITORS");
    // Unset or empty text falls back silently; text that does not read falls back after a warning.
    if (!text || !*text) return DefaultMonitors();
    if (auto parsed = ParseMonitors(text)) return *parsed;
    std::fprintf(stderr, "%s: LEDGORA_MONITORS does not read as L,T,R,B/WL,WT,WR,WB;...; one monitor used\n",
                 layer::ProgramName());
    return DefaultMonitors();
}

std::optional<std::vector<layer::Monitor>>& SetTable()
{
    // Empty means no table was set, so Monitors reads the environment on every call.
    static std::optional<std::vector<layer::Monitor>> table;
    return table;
}

const layer::Monitor* At(HMONITOR monitor, const std::vector<layer::Monitor>& table)
{
    // Handles are 1-based indices: with three monitors only 1..3 are valid, and 0 or 4 gives null.
    if (monitor.value == 0 || monitor.value > table.size()) return nullptr;
    return &table[monitor.value - 1];
}

LONG Overlap(const RECT& a, const RECT& b)
{
    LONG width = std::min(a.right, b.right) - std::max(a.left, b.left);
    LONG height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    // Rectangles that only touch at an edge overlap by 0.
    return width > 0 && height > 0 ? width * height : 0;
}

LONG Distance(const RECT& a, const RECT& b)
{
    // The gaps along x and y are summed, each 0 when the ranges meet. For example, a.right 100 and
    // b.left 150 give dx 50.
    LONG dx = std::max<LONG>({0, b.left - a.right, a.left - b.right});
    LONG dy = std::max<LONG>({0, b.top - a.bottom, a.top - b.bottom});
    return dx + dy;
}

HMONITOR Choose(const RECT& rect, DWORD flags)
{
    auto table = layer::Monitors();
    LONG best = 0;
    size_t chosen = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        LONG area = Overlap(rect, table[i].area);
        // The strict > gives ties to the earlier monitor, and a handle is i + 1 so that 0 stays
        // "none".
        if (area > best) {
            best = area;
            chosen = i + 1;
        }
    }
    if (chosen != 0) return HMONITOR(static_cast<uint32_t>(chosen));
    // With no overlap, PRIMARY gives handle 1, NEAREST searches by distance, and any other flag
    // gives a null handle.
    if (flags == MONITOR_DEFAULTTOPRIMARY) return HMONITOR(static_cast<uint32_t>(1));
    if (flags != MONITOR_DEFAULTTONEAREST) return HMONITOR();
    LONG nearest = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        LONG distance = Distance(rect, table[i].area);
        if (nearest < 0 || distance < nearest) {
            nearest = distance;
            chosen = i + 1;
        }
    }
    return HMONITOR(static_cast<uint32_t>(chosen));
}

}  // namespace

namespace layer {

void SetMonitors(std::vector<Monitor> monitors)
{
    // An empty list clears the set table, so the environment is used again.
    if (monitors.empty())
        SetTable().reset();
    else
        SetTable() = std::move(monitors);
}

std::vector<Monitor> Monitors()
{
    return SetTable() ? *SetTable() : FromEnvironment();
}

}  // namespace layer

int GetSystemMetrics(int index)
{
    auto table = layer::Monitors();
    // Monitors never returns an empty table, because SetMonitors resets on empty and parsing
    // refuses empty, so front() exists.
    RECT all = table.front().area;
    for (const auto& m : table) {
        all.left = std::min(all.left, m.area.left);
        all.top = std::min(all.top, m.area.top);
        all.right = std::max(all.right, m.area.right);
        all.bottom = std::max(all.bottom, m.area.bottom);
    }
    switch (index) {
        // Screen size comes from the first monitor and the virtual screen from the bounding box.
        // For example, 0..1920 and 1920..3200 give a virtual width of 3200.
        case SM_CXSCREEN:
            return table.front().area.right - table.front().area.left;
        case SM_CYSCREEN:
            return table.front().area.bottom - table.front().area.top;
        case SM_XVIRTUALSCREEN:
            return all.left;
        case SM_YVIRTUALSCREEN:
            return all.top;
        case SM_CXVIRTUALSCREEN:
            return all.right - all.left;
        case SM_CYVIRTUALSCREEN:
            return all.bottom - all.top;
        case SM_CMONITORS:
            return static_cast<int>(table.size());
        default:
            return 0;
    }
}

BOOL EnumDisplayMonitors(HDC, const RECT* clip, MONITORENUMPROC callback, LPARAM data)
{
    if (!callback) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto table = layer::Monitors();
    for (size_t i = 0; i < table.size(); ++i) {
        // The clip only filters monitors; the rectangle passed on is the monitor's full area, not
        // its intersection with the clip.
        if (clip && Overlap(*clip, table[i].area) == 0) continue;
        RECT rect = table[i].area;
        // A callback returning FALSE stops the walk, yet the call still returns TRUE.
        if (!callback(HMONITOR(static_cast<uint32_t>(i + 1)), HDC(), &rect, data)) break;
    }
    return TRUE;
}

BOOL GetMonitorInfoA(HMONITOR monitor, MONITORINFO* info)
{
    auto table = layer::Monitors();
    const layer::Monitor* m = At(monitor, table);
    // cbSize must equal sizeof(MONITORINFO) exactly; any other size is refused.
    if (!m || !info || info->cbSize != sizeof(MONITORINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->rcMonitor = m->area;
    info->rcWork = m->work;
    // Handle 1 is always the primary monitor.
    info->dwFlags = monitor.value == 1 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags)
{
    if (!rect) return HMONITOR();
    return Choose(*rect, flags);
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags)
{
    // The point becomes a 1x1 rectangle so Overlap applies; a point on a monitor's right edge
    // belongs to the monitor beyond it.
    return Choose({point.x, point.y, point.x + 1, point.y + 1}, flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags)
{
    RECT rect;
    // Without a window rectangle, the empty rectangle at the origin overlaps nothing, so PRIMARY
    // gives 1 and NEAREST gives the monitor closest to the origin.
    if (!GetWindowRect(hwnd, &rect)) return flags == MONITOR_DEFAULTTONULL ? HMONITOR() : Choose({}, flags);
    return Choose(rect, flags);
}

int GetDeviceCaps(HDC, int index)
{
    // A fixed 96 for both axes; every other index is 0.
    return index == LOGPIXELSX || index == LOGPIXELSY ? 96 : 0;
}
