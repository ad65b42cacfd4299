// ClSubStaticEx: a static control drawn in colours of the program's choice
// (text, background and frame), bound to a dialog's static with DDX_Control.
#pragma once

#include <cstdint>

#include <mfc/wnd.h>

// Colours are kept in the window layer for the host that draws the control.
// Each setter answers 0, or -1004 before the control is bound to a window.
class ClSubStaticEx : public CWnd {
public:
    int32_t SetText(const char* text);
    int32_t SetTextColor(COLORREF color);
    int32_t SetBackColor(COLORREF color);
    int32_t SetFrameColor(COLORREF color);
};
