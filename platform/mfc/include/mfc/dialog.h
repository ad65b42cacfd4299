// CDialog: dialogs made from the program's templates and shown through the
// dialog host.
//
// DoModal: -1 when the template is missing; else the value given to
// EndDialog. While the dialog runs its owner is disabled (when it was
// enabled) and other processes' calls are served. Keys: Enter clicks the
// focused push button, else the default button, else sends IDOK; Esc sends
// IDCANCEL; Alt+F4 sends WM_CLOSE, which ends in IDCANCEL unless a handler
// takes it; Tab moves between tab stops. IDOK runs OnOK (UpdateData, then
// EndDialog(IDOK)), IDCANCEL OnCancel (EndDialog(IDCANCEL)), unless mapped.
// Modeless (Create): EndDialog hides the window and ends it for the host; the
// window goes when the object does.
#pragma once

#include <memory>

#include <mfc/ddx.h>
#include <mfc/wnd.h>

namespace ui {
class DialogSession;
}

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual int DoModal();
    using CWnd::Create;
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Makes the window and its controls from the template; `child` for a
    // property page. False when the template is missing.
    BOOL CreateFromTemplate(UINT templateId, HWND parent, bool child);
    // WM_INITDIALOG, then the focus on the first tab stop when it answers TRUE.
    void InitDialogWindow();
    UINT DialogTemplateId() const { return templateId_; }
    bool DialogEnded() const { return ended_ || !m_hWnd; }

private:
    class Session;
    void ReportClosed();

    UINT templateId_ = 0;
    CWnd* parent_ = nullptr;
    bool modal_ = false;
    bool ended_ = false;
    bool closedReported_ = false;
    int result_ = -1;
    std::unique_ptr<Session> session_;
};

namespace layer {

// The dialog keys of a dialog or property-sheet window (what the dialog
// manager does with Enter, Esc, Tab, Space and Alt+letter): true when the key
// was used.
BOOL HandleDialogKey(HWND dialog, const MSG* msg);

// A key pressed in a dialog where the focus is: the pre-translation chain,
// then the key's own handling. Modifiers hold while it is handled. True when
// the program or the dialog took the key; false leaves it to the focused
// control (a character typed into an edit).
bool PressDialogKey(HWND dialog, int virtualKey, bool shift, bool control, bool alt);

}  // namespace layer
