// What the MFC window, dialog and sheet sources share.
#pragma once

#include <win32/window_host.h>

class CWnd;

namespace ui {
class DialogHost;
class DialogSession;
class FrameSession;
}  // namespace ui

namespace layer {

// The owner of a modal dialog or sheet: its parent, else the main window.
HWND ModalOwner(const CWnd* parent);
// A modal dialog disables its owner while it runs, unless it already is;
// true when it did (and so must enable it again).
bool DisableModalOwner(HWND owner);
// Shows a made and initialised modal dialog or sheet, lets the host drive it
// until it ends and reports its end with `result`.
void ShowModal(ui::DialogHost& host, ui::DialogSession& session, const int& result);

// A rectangle in dialog units as pixels (one unit is 1.5 pixels across and
// down, the measure of the 9-point dialog font).
RECT DialogUnitsToPixels(int x, int y, int width, int height);

// The tab stops of a dialog or sheet in creation order: visible, enabled
// controls with WS_TABSTOP, those of hidden pages left out.
std::vector<HWND> TabStops(HWND dialog);
HWND FirstTabStop(HWND dialog);
// Moves the focus to the next (or previous) tab stop, around the end.
void MoveFocus(HWND dialog, bool backwards);

// Whether `hwnd` is `ancestor` or lies inside it.
bool IsWithin(HWND hwnd, HWND ancestor);

namespace detail {
// The main window's session with the dialog host, null while there is none.
ui::FrameSession*& MainFrameSession();
}  // namespace detail

}  // namespace layer
