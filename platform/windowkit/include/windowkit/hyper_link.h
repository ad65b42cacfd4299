// ClHyperLink: a static control of a dialog that shows a link and opens its
// address when clicked, bound with DDX_Control.
#pragma once

#include <string>

#include <mfc/wnd.h>

// Sent to the dialog when the address could not be opened: wParam the
// control's id, lParam 0.
inline constexpr UINT UM_BROWSERERROR = 20524;

// Colours: the link colour is kept in the window layer (the control's text
// colour) for the host that draws it; the colour under the mouse and the
// underline are the control's own, for that host to ask.
// A click (BM_CLICK from the host) hands the address to the shell's "open"
// verb; an empty address opens nothing.
class ClHyperLink : public CWnd {
public:
    ClHyperLink();

    void SetURL(const char* address) { address_ = address ? address : ""; }
    const std::string& GetURL() const { return address_; }
    void SetUnderline(bool underline) { underline_ = underline; }
    bool GetUnderline() const { return underline_; }
    // FALSE before the control is bound to a window.
    BOOL SetColours(COLORREF link, COLORREF hover);
    COLORREF GetHoverColour() const { return hover_; }

    // Opens the address; TRUE when the shell opened it, else the dialog
    // gets UM_BROWSERERROR and the answer is FALSE.
    BOOL OpenAddress();

private:
    std::string address_;
    bool underline_ = true;
    COLORREF hover_ = 0;
};
