// CWnd's calls on its window: each is the Win32 call of the same name on
// m_hWnd, answering window objects where Win32 answers handles.
#include <mfc/menu.h>
#include <mfc/wnd.h>
#include <ui/dialog_host.h>

#include <vector>

BOOL CWnd::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::ShowWindow(int command)
{
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWnd::SetForegroundWindow()
{
    return ::SetForegroundWindow(m_hWnd);
}

void CWnd::BringWindowToTop()
{
    ::BringWindowToTop(m_hWnd);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

// A host with a window system behind it paints the window again later.
void CWnd::Invalidate(BOOL erase)
{
    // The host is told only when ::InvalidateRect reports success, so a failed call never reaches
    // WindowInvalidated.
    if (::InvalidateRect(m_hWnd, nullptr, erase)) ui::CurrentHost().WindowInvalidated(m_hWnd);
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase)
{
    // Same as Invalidate, but only for `rect`; a null `rect` is passed on as null to
    // ::InvalidateRect.
    if (::InvalidateRect(m_hWnd, rect, erase)) ui::CurrentHost().WindowInvalidated(m_hWnd);
}

CWnd* CWnd::SetParent(CWnd* newParent)
{
    // A null newParent passes a null handle, and FromHandle turns the handle ::SetParent answers
    // (the previous parent) into a window object.
    return FromHandle(::SetParent(m_hWnd, newParent ? newParent->m_hWnd : HWND()));
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetWindow(UINT relation) const
{
    return FromHandle(::GetWindow(m_hWnd, relation));
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    // Asks for the focus window of the calling thread. The answer does not depend on m_hWnd.
    return FromHandle(::GetFocus());
}

void CWnd::SetWindowText(LPCSTR text)
{
    ::SetWindowTextA(m_hWnd, text);
}

int CWnd::GetWindowText(LPSTR buffer, int size) const
{
    return ::GetWindowTextA(m_hWnd, buffer, size);
}

void CWnd::GetWindowText(CString& text) const
{
    // Asks for the length first and makes the buffer one byte larger for the NUL. A length of 5
    // gives a zeroed 6-byte buffer, and a text that grew between the two calls comes back cut to 5
    // characters.
    int length = ::GetWindowTextLengthA(m_hWnd);
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    ::GetWindowTextA(m_hWnd, buffer.data(), length + 1);
    text = buffer.data();
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthA(m_hWnd);
}

void CWnd::SetDlgItemText(int id, LPCSTR text)
{
    ::SetDlgItemTextA(m_hWnd, id, text);
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    // The text is emptied first, so an id with no item answers 0 and an empty string. Otherwise
    // the answer is the length of the item's text.
    text.Empty();
    if (CWnd* item = GetDlgItem(id)) item->GetWindowText(text);
    return text.GetLength();
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    ::CheckDlgButton(m_hWnd, id, check);
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id);
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId)
{
    ::CheckRadioButton(m_hWnd, firstId, lastId, checkId);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const
{
    // Checks the ids from firstId to lastId in order and answers the first checked one. It answers
    // 0 when none is checked or when firstId > lastId.
    for (int id = firstId; id <= lastId; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
    return 0;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint)
{
    // Turns the corners into a size: {10, 20, 110, 70} moves the window to (10, 20) at 100 by 50.
    // A null rect does nothing.
    if (rect)
        ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                     repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags)
{
    // A null insertAfter passes a null handle as the z-order argument.
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : HWND(), x, y, width, height, flags);
}

void CWnd::GetWindowRect(RECT* rect) const
{
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::GetClientRect(RECT* rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::ScreenToClient(POINT* point) const
{
    ::ScreenToClient(m_hWnd, point);
}

void CWnd::ScreenToClient(RECT* rect) const
{
    // The two corners are converted one at a time as points. A null rect is left as it is.
    if (!rect) return;
    POINT topLeft{rect->left, rect->top};
    POINT bottomRight{rect->right, rect->bottom};
    ::ScreenToClient(m_hWnd, &topLeft);
    ::ScreenToClient(m_hWnd, &bottomRight);
    *rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

DWORD CWnd::GetStyle() const
{
    // The style word is read through GetWindowLongA and taken as unsigned bits.
    return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE));
}

// The third argument is accepted and unused: only the style word is rewritten and no repositioning
// call is made.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT)
{
    DWORD style = GetStyle();
    DWORD changed = (style & ~remove) | add;
    // Answers FALSE without writing when the bits would not change, for example when removing a
    // bit that is not set and adding none.
    if (changed == style) return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    return TRUE;
}

CFont* CWnd::GetFont() const
{
    // Until SetFont gives a font, every window answers this one shared, default-constructed font.
    static CFont systemFont;
    return font_ ? font_ : &systemFont;
}

void CWnd::SetFont(CFont* font, BOOL)
{
    // Only the pointer is kept and the second argument is ignored, so the font must outlive its
    // use through GetFont.
    font_ = font;
}

CMenu* CWnd::GetSystemMenu(BOOL) const
{
    // The argument is ignored; the menu comes from layer::SystemMenu for this handle.
    return layer::SystemMenu(m_hWnd);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}
