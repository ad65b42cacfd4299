// CDialog: made from its template, run modally or modeless through the
// dialog host, ended with EndDialog.
#include <mfc/app.h>
#include <mfc/dialog.h>
#include <mfc/resources.h>

#include <string>

#include <ui/dialog_host.h>
#include <win32/controls.h>

#include "mfc_private.h"

// The host drives the dialog through this adapter. It reads the CDialog's fields by reference, so
// it must not outlive the dialog.
class CDialog::Session : public ui::DialogSession {
public:
    explicit Session(CDialog& dialog) : dialog_(dialog) {}
    HWND Window() const override { return dialog_.m_hWnd; }
    int TemplateId() const override { return static_cast<int>(dialog_.templateId_); }
    bool Ended() const override { return dialog_.DialogEnded(); }
    void Key(int virtualKey, bool shift, bool control, bool alt) override
    {
        // Key drops whether the key was handled; TryKey returns it.
        TryKey(virtualKey, shift, control, alt);
    }
    bool TryKey(int virtualKey, bool shift, bool control, bool alt) override
    {
        return layer::PressDialogKey(dialog_.m_hWnd, virtualKey, shift, control, alt);
    }
    void ForceEnd(int result) override
    {
        // ForceEnd sets the end state directly, without EndDialog, so no hiding and no closed
        // report happen here.
        dialog_.ended_ = true;
        dialog_.result_ = result;
    }

private:
    CDialog& dialog_;
};

namespace {

// The picture of a bitmap static: its text "#N" names bitmap N.
std::string TemplateBitmap(const std::string& text)
{
    // Only "#" followed by 1 to 5 digits is accepted, which keeps stoul well within range. Any
    // other text gives no picture.
    if (text.size() < 2 || text[0] != '#' || text.find_first_not_of("0123456789", 1) != std::string::npos ||
        text.size() > 6)
        return {};
    // A number with no bitmap resource gives an empty picture.
    return layer::FindBitmapResource(static_cast<UINT>(std::stoul(text.substr(1)))).value_or("");
}

}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}

CDialog::~CDialog()
{
    // A modeless dialog's window goes with its object.
    if (m_hWnd) DestroyWindow();
}

BOOL CDialog::CreateFromTemplate(UINT templateId, HWND parent, bool child)
{
    const layer::DialogResource* dialog = layer::FindDialogResource(templateId);
    if (!dialog) {
        // The host is told about the missing template before FALSE is returned.
        ui::CurrentHost().DialogMissing(static_cast<int>(templateId));
        return FALSE;
    }
    templateId_ = templateId;
    layer::WindowRequest request;
    request.className = WC_DIALOG;
    request.text = dialog->caption ? dialog->caption : "";
    // WS_VISIBLE is removed so the window appears only when DoModal shows it, or when Create finds
    // WS_VISIBLE in the template.
    request.style = dialog->style & ~WS_VISIBLE;
    // A child dialog loses its popup, caption and system-menu bits.
    if (child) request.style = (request.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU)) | WS_CHILD;
    request.parent = parent;
    request.rect = layer::DialogUnitsToPixels(dialog->x, dialog->y, dialog->width, dialog->height);
    // m_hWnd is checked as well as the call's result before any control is created.
    if (!layer::CreateLayerWindow(request, this) || !m_hWnd) return FALSE;
    for (const layer::DialogControlResource& control : dialog->controls) {
        layer::WindowRequest item;
        item.className = control.className ? control.className : "";
        item.text = control.text ? control.text : "";
        // Every control is visible unless its template marks it hidden.
        item.style = control.style | WS_CHILD | (control.hidden ? 0 : WS_VISIBLE);
        item.id = control.id;
        item.parent = m_hWnd;
        item.rect = layer::DialogUnitsToPixels(control.x, control.y, control.width, control.height);
        if (item.className == WC_STATIC && (control.style & SS_TYPEMASK) == SS_BITMAP)
            item.image = TemplateBitmap(item.text);
        // A control that fails to be created is skipped, and the dialog is still built.
        layer::CreateLayerWindow(item);
    }
    return TRUE;
}

void CDialog::InitDialogWindow()
{
    HWND first = layer::FirstTabStop(m_hWnd);
    // Focus moves only if the handler answers nonzero, the dialog still exists and the first stop
    // is still a window; the handler may destroy either.
    if (::SendMessageA(m_hWnd, WM_INITDIALOG, static_cast<WPARAM>(first.value), 0) && m_hWnd && first &&
        ::IsWindow(first))
        ::SetFocus(first);
}

namespace layer {

HWND ModalOwner(const CWnd* parent)
{
    // An explicit parent wins, then the main window, otherwise no owner.
    if (parent) return parent->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : HWND();
}

bool DisableModalOwner(HWND owner)
{
    // An owner that is already disabled is left alone and false is returned, so DoModal will not
    // enable it afterward.
    if (!owner || !::IsWindowEnabled(owner)) return false;
    ::EnableWindow(owner, FALSE);
    return true;
}

void ShowModal(ui::DialogHost& host, ui::DialogSession& session, const int& result)
{
    // result is taken by reference so DialogClosed sees the value set by EndDialog during
    // RunModal.
    if (session.Window()) ::ShowWindow(session.Window(), SW_SHOW);
    if (session.Window()) host.DialogOpened(session, true);
    // A dialog ended during WM_INITDIALOG skips the modal loop.
    if (!session.Ended()) host.RunModal(session);
    if (session.Window()) host.DialogClosed(session, result);
}

}  // namespace layer

int CDialog::DoModal()
{
    HWND owner = layer::ModalOwner(parent_);
    // These are reset before creation, so a missing template returns -1.
    modal_ = true;
    ended_ = false;
    result_ = -1;
    if (!CreateFromTemplate(templateId_, owner, false)) return -1;
    bool enableOwner = layer::DisableModalOwner(owner);

    Session session(*this);
    ui::DialogHost& host = ui::CurrentHost();
    InitDialogWindow();
    layer::ShowModal(host, session, result_);
    // The owner is enabled again before the dialog window is destroyed.
    if (enableOwner) ::EnableWindow(owner, TRUE);
    if (m_hWnd) DestroyWindow();
    return result_;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    // One window per object: a second Create fails while the first window exists.
    if (m_hWnd) return FALSE;
    parent_ = parent;
    modal_ = false;
    ended_ = false;
    closedReported_ = false;
    result_ = 0;
    if (!CreateFromTemplate(templateId, parent ? parent->m_hWnd : HWND(), false)) return FALSE;
    session_ = std::make_unique<Session>(*this);
    InitDialogWindow();
    // The WM_INITDIALOG handler may have destroyed the window.
    if (!m_hWnd) return FALSE;
    // The template is looked up again because its WS_VISIBLE bit was stripped at creation.
    const layer::DialogResource* dialog = layer::FindDialogResource(templateId);
    if (dialog && (dialog->style & WS_VISIBLE)) ::ShowWindow(m_hWnd, SW_SHOW);
    ui::CurrentHost().DialogOpened(*session_, false);
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    result_ = result;
    ended_ = true;
    // A modal dialog only records the end, for the modal loop to see through Ended(). A modeless
    // one is hidden and reported as closed.
    if (modal_ || !m_hWnd) return;
    ::ShowWindow(m_hWnd, SW_HIDE);
    ReportClosed();
}

void CDialog::ReportClosed()
{
    // closedReported_ ensures a single report, whether EndDialog or WM_DESTROY comes first.
    if (modal_ || !session_ || closedReported_) return;
    closedReported_ = true;
    ui::CurrentHost().DialogClosed(*session_, result_);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The close is reported before the base class handles the message.
    if (message == WM_DESTROY) ReportClosed();
    if (CWnd::OnWndMsg(message, wParam, lParam, result)) return TRUE;
    // WM_INITDIALOG reaches OnInitDialog only when the base class has not handled it.
    if (message == WM_INITDIALOG) {
        *result = OnInitDialog();
        return TRUE;
    }
    return FALSE;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam)) return TRUE;
    // Only notification codes 0 and 1 (menu or button click, and accelerator) reach OK and Cancel.
    if (HIWORD(wParam) > 1) return FALSE;
    switch (LOWORD(wParam)) {
        case IDOK:
            OnOK();
            return TRUE;
        case IDCANCEL:
            OnCancel();
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // If validation fails, the dialog stays open.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    return layer::HandleDialogKey(m_hWnd, msg);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (!control || !control->m_hWnd) return;
    ::SetFocus(control->m_hWnd);
    // Focusing an edit through here also selects all of its text.
    if (layer::WindowClass(control->m_hWnd) == WC_EDIT) ::SendMessageA(control->m_hWnd, EM_SETSEL, 0, -1);
}

void CDialog::NextDlgCtrl() const
{
    layer::MoveFocus(m_hWnd, false);
}

void CDialog::PrevDlgCtrl() const
{
    layer::MoveFocus(m_hWnd, true);
}
