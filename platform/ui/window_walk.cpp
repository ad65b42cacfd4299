// Walks over the windows of a dialog.
#include "window_walk.h"

namespace ui {

// The window itself counts as its own descendant. The walk climbs parents at most 64 steps, and a
// window with no state ends it as false.
bool IsDescendant(HWND hwnd, HWND ancestor)
{
    for (int depth = 0; hwnd && depth < 64; ++depth) {
        if (hwnd == ancestor) return true;
        auto state = layer::GetWindowState(hwnd);
        if (!state) return false;
        hwnd = state->parent;
    }
    return false;
}

// The walk stops at the first hidden or unknown window, and only the dialog itself may be hidden
// there and still count. The dialog's own visibility is therefore not required.
bool VisibleIn(HWND hwnd, HWND dialog)
{
    for (int depth = 0; hwnd && depth < 64; ++depth) {
        auto state = layer::GetWindowState(hwnd);
        if (!state || !state->visible) return hwnd == dialog && state;
        if (hwnd == dialog) return true;
        hwnd = state->parent;
    }
    return false;
}

// Children are appended in pre-order to `out`, which is not cleared first, so repeated calls
// accumulate.
void Descendants(HWND parent, std::vector<HWND>& out)
{
    for (HWND child : layer::ChildWindows(parent)) {
        out.push_back(child);
        Descendants(child, out);
    }
}

}  // namespace ui
