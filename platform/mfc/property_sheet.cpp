// CPropertySheet and CPropertyPage: a modal sheet whose pages get their
// windows when first activated.
#include <mfc/property_sheet.h>
#include <mfc/resources.h>

#include <algorithm>

#include <ui/dialog_host.h>

#include "mfc_private.h"

namespace {

// Sizes in pixels of the OK, cancel and apply buttons along the sheet's bottom edge.
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;

// Pages are switched without the host hearing of a shown or hidden window:
// it hears of the page becoming active instead.
void SetVisible(HWND hwnd, bool visible)
{
    // Only the style bit changes; ShowWindow is not called, so no show or hide is reported.
    DWORD style = static_cast<DWORD>(::GetWindowLongA(hwnd, GWL_STYLE));
    style = visible ? (style | WS_VISIBLE) : (style & ~WS_VISIBLE);
    ::SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(style));
}

}  // namespace

// The host's view of the sheet while DoModal runs; every answer reads the sheet's own state.
class CPropertySheet::Session : public ui::DialogSession {
public:
    explicit Session(CPropertySheet& sheet) : sheet_(sheet) {}
    HWND Window() const override { return sheet_.m_hWnd; }
    int TemplateId() const override { return 0; }
    bool IsSheet() const override { return true; }
    // The run ends once EndDialog or ForceEnd set `ended_`, or once the sheet's window is gone.
    bool Ended() const override { return sheet_.ended_ || !sheet_.m_hWnd; }
    void Key(int virtualKey, bool shift, bool control, bool alt) override
    {
        // Whether the key was handled is dropped here; TryKey reports it.
        TryKey(virtualKey, shift, control, alt);
    }
    bool TryKey(int virtualKey, bool shift, bool control, bool alt) override
    {
        return layer::PressDialogKey(sheet_.m_hWnd, virtualKey, shift, control, alt);
    }
    std::vector<ui::PageInfo> Pages() const override
    {
        std::vector<ui::PageInfo> pages;
        for (CPropertyPage* page : sheet_.pages_)
            pages.push_back({page->m_hWnd, static_cast<int>(page->PageTemplateId()), page->PageCaption()});
        return pages;
    }
    int ActivePage() const override { return sheet_.active_; }
    // Goes through SetActivePage, so the pages' kill- and set-active handlers run, and a veto
    // makes this false.
    bool SelectPage(int index) override { return sheet_.SetActivePage(index) != FALSE; }
    void ForceEnd(int result) override
    {
        // Ends the run like EndDialog, without calling any page's OnOK or OnCancel.
        sheet_.ended_ = true;
        sheet_.result_ = result;
    }

private:
    CPropertySheet& sheet_;
};

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
    : CDialog(templateId, nullptr), captionId_(captionId)
{
}

BOOL CPropertyPage::CreatePage(CPropertySheet& sheet)
{
    if (!CreateFromTemplate(PageTemplateId(), sheet.m_hWnd, true)) return FALSE;
    if (captionId_ != 0) {
        CString caption;
        // A caption string overrides the template's caption only when it loads.
        if (caption.LoadString(captionId_)) SetWindowText(caption);
    }
    RECT area{};
    ::GetWindowRect(m_hWnd, &area);
    ::MoveWindow(m_hWnd, 7, 28, area.right - area.left, area.bottom - area.top, FALSE);
    ::SendMessageA(m_hWnd, WM_INITDIALOG, 0, 0);
    // The page counts as created only if its window still exists after WM_INITDIALOG.
    return m_hWnd ? TRUE : FALSE;
}

std::string CPropertyPage::PageCaption() const
{
    CString caption;
    // The caption is taken from the first source that has one: the live window's text, then the
    // caption string, then the template's caption, else empty.
    if (m_hWnd) {
        GetWindowText(caption);
    } else if (captionId_ == 0 || !caption.LoadString(captionId_)) {
        const layer::DialogResource* page = layer::FindDialogResource(PageTemplateId());
        caption = page && page->caption ? page->caption : "";
    }
    return caption.GetString();
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation leaves the controls as WM_INITDIALOG set them; each later one reloads
    // them from the members.
    if (firstSetActive_)
        firstSetActive_ = false;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // Validation. FALSE keeps the page active: SetActivePage refuses the switch, and OK leaves the
    // sheet open.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    // Apply runs the page's OnOK, which does nothing unless a page overrides it.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

// The sheet handles the dialog keys for its pages.
BOOL CPropertyPage::PreTranslateMessage(MSG*)
{
    // Returning FALSE lets the walk go on to the sheet's PreTranslateMessage, which handles the
    // dialog keys.
    return FALSE;
}

CPropertySheet::CPropertySheet(LPCSTR caption, CWnd* parent, UINT selectPage)
    : caption_(caption ? caption : ""), parent_(parent), startPage_(static_cast<int>(selectPage))
{
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : parent_(parent), startPage_(static_cast<int>(selectPage))
{
    CString caption;
    // When the string does not load, the caption stays empty.
    if (caption.LoadString(captionId)) caption_ = caption.GetString();
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd) DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // A null page is ignored. The sheet keeps only the pointer and never deletes a page.
    if (page) pages_.push_back(page);
}

int CPropertySheet::GetPageCount() const
{
    return static_cast<int>(pages_.size());
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    // Out-of-range indexes give null; this includes -1, the value of `active_` when no page is
    // active.
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(active_);
}

int CPropertySheet::GetActiveIndex() const
{
    return active_;
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (pages_[static_cast<size_t>(i)] == page) return i;
    return -1;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page)
{
    return SetActivePage(GetPageIndex(page));
}

BOOL CPropertySheet::SetActivePage(int index)
{
    CPropertyPage* page = GetPage(index);
    // Refused until the sheet has a window, that is, outside DoModal.
    if (!page || !m_hWnd) return FALSE;
    // Selecting the page that is already active does nothing, and no kill-active handler runs.
    if (index == active_) return TRUE;
    if (CPropertyPage* old = GetActivePage()) {
        // The old page may veto the switch, and then it stays visible and active.
        if (!old->OnKillActive()) return FALSE;
        if (old->m_hWnd) SetVisible(old->m_hWnd, false);
    }
    bool created = false;
    if (!page->m_hWnd) {
        if (!page->CreatePage(*this)) return FALSE;
        created = true;
    }
    active_ = index;
    SetVisible(page->m_hWnd, true);
    HWND focus = ::GetFocus();
    // The focus moves to the new page's first tab stop only when it is missing, outside the sheet,
    // or on a hidden window, such as a control of the page just hidden.
    if (!focus || !layer::IsWithin(focus, m_hWnd) || !::IsWindowVisible(focus)) {
        if (HWND first = layer::FirstTabStop(page->m_hWnd)) ::SetFocus(first);
    }
    page->OnSetActive();
    // The host hears of created and activated pages only while DoModal runs.
    if (session_) {
        ui::DialogHost& host = ui::CurrentHost();
        if (created) host.PageCreated(*session_, index);
        host.PageActivated(*session_, index);
    }
    return TRUE;
}

void CPropertySheet::SetTitle(LPCSTR caption)
{
    caption_ = caption ? caption : "";
    if (m_hWnd) SetWindowText(caption_.c_str());
}

int CPropertySheet::DoModal()
{
    HWND owner = layer::ModalOwner(parent_);
    ended_ = false;
    result_ = -1;
    active_ = -1;
    // The sheet is at least 300 by 200 pixels and grows to fit the largest page template with room
    // for the buttons. A template of 200 by 100 units is 300 by 150 pixels, which gives a width of
    // 314 and a height of 150+35+23+16 = 224.
    int width = 300;
    int height = 200;
    for (CPropertyPage* page : pages_) {
        if (const layer::DialogResource* t = layer::FindDialogResource(page->PageTemplateId())) {
            RECT r = layer::DialogUnitsToPixels(0, 0, t->width, t->height);
            width = std::max(width, static_cast<int>(r.right) + 14);
            height = std::max(height, static_cast<int>(r.bottom) + 35 + ButtonHeight + 16);
        }
    }
    Session session(*this);
    session_ = &session;
    layer::WindowRequest request;
    request.className = WC_DIALOG;
    request.text = caption_;
    request.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    request.parent = owner;
    request.rect = {0, 0, width, height};
    // When the window cannot be made, the run ends at once with -1 and no pages are created.
    if (!layer::CreateLayerWindow(request, this) || !m_hWnd) {
        session_ = nullptr;
        return -1;
    }
    struct Standard {
        int id;
        const char* text;
        DWORD style;
    };
    // Apply starts disabled; OK is the default button.
    const Standard buttons[] = {{IDOK, "OK", BS_DEFPUSHBUTTON},
                                {IDCANCEL, "キャンセル", BS_PUSHBUTTON},
                                {ID_APPLY_NOW, "適用(&A)", BS_PUSHBUTTON | WS_DISABLED}};
    for (int i = 0; i < 3; ++i) {
        layer::WindowRequest button;
        button.className = WC_BUTTON;
        button.text = buttons[i].text;
        button.style = buttons[i].style | WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        button.id = buttons[i].id;
        button.parent = m_hWnd;
        // The buttons are right-aligned 81 pixels apart. At a width of 314 they start at x = 71,
        // 152 and 233, and the last ends at 308.
        int x = width - (3 - i) * (ButtonWidth + 6);
        button.rect = {x, height - ButtonHeight - 8, x + ButtonWidth, height - 8};
        layer::CreateLayerWindow(button);
    }
    // The owner is disabled only after the sheet and its buttons exist, and it is enabled again
    // below only if this call disabled it.
    bool enableOwner = layer::DisableModalOwner(owner);

    ui::DialogHost& host = ui::CurrentHost();
    // A start page past the last page falls back to the first.
    SetActivePage(startPage_ < GetPageCount() ? startPage_ : 0);
    ::SendMessageA(m_hWnd, WM_INITDIALOG, 0, 0);
    // `result_` is passed by reference, so the value set by EndDialog or ForceEnd during the run
    // is the one reported.
    layer::ShowModal(host, session, result_);
    session_ = nullptr;
    if (enableOwner) ::EnableWindow(owner, TRUE);
    // The window is destroyed here if it still exists, so the next DoModal starts without a
    // window.
    if (m_hWnd) DestroyWindow();
    active_ = -1;
    return result_;
}

BOOL CPropertySheet::OnInitDialog()
{
    return TRUE;
}

void CPropertySheet::EndDialog(int result)
{
    ended_ = true;
    result_ = result;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg)
{
    return layer::HandleDialogKey(m_hWnd, msg);
}

BOOL CPropertySheet::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Mapped handlers come first; an unmapped WM_INITDIALOG is answered by OnInitDialog.
    if (CWnd::OnWndMsg(message, wParam, lParam, result)) return TRUE;
    if (message == WM_INITDIALOG) {
        *result = OnInitDialog();
        return TRUE;
    }
    return FALSE;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam)) return TRUE;
    // Only menu, button (code 0) and accelerator (code 1) commands are handled; control
    // notifications pass on.
    if (HIWORD(wParam) > 1) return FALSE;
    switch (LOWORD(wParam)) {
        case IDOK:
            // OK is swallowed and the sheet stays open when the active page fails validation.
            if (CPropertyPage* active = GetActivePage(); active && !active->OnKillActive()) return TRUE;
            for (CPropertyPage* page : pages_)
                if (page->m_hWnd) page->OnOK();
            EndDialog(IDOK);
            return TRUE;
        case IDCANCEL:
            for (CPropertyPage* page : pages_)
                if (page->m_hWnd) page->OnCancel();
            EndDialog(IDCANCEL);
            return TRUE;
        case ID_APPLY_NOW:
            // Apply reaches only the active page, and the sheet stays open.
            if (CPropertyPage* active = GetActivePage()) active->OnApply();
            return TRUE;
        default:
            return FALSE;
    }
}
