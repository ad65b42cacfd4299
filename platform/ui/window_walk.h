// Walks over the windows of a dialog: what lies inside it and what the
// user can see.
#pragma once

#include <vector>

#include <win32/window_host.h>

namespace ui {

bool IsDescendant(HWND hwnd, HWND ancestor);
// Whether the user can see the window: it and every window up to the dialog.
bool VisibleIn(HWND hwnd, HWND dialog);
// Every window inside `parent`, depth first in creation order.
void Descendants(HWND parent, std::vector<HWND>& out);

}  // namespace ui
