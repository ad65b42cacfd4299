// CEdit, CButton, CStatic and CProgressCtrl: their calls are the controls'
// messages.
#include <mfc/controls.h>

namespace {

BOOL CreateControl(CWnd& control, const char* className, LPCSTR text, DWORD style, const RECT& rect,
                   CWnd* parent, UINT id)
{
    // WS_CHILD is always added, so every control made through here is a child of parent whatever
    // style the caller passes.
    return control.Create(className, text, style | WS_CHILD, rect, parent, id);
}

}  // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, WC_EDIT, "", style, rect, parent, id);
}

void CEdit::LimitText(int count)
{
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(count));
}

UINT CEdit::GetLimitText() const
{
    // The const getters send directly to m_hWnd through ::SendMessageA and return the control's
    // answer.
    return static_cast<UINT>(::SendMessageA(m_hWnd, EM_GETLIMITTEXT, 0, 0));
}

void CEdit::SetSel(int start, int end, BOOL)
{
    // The third argument is ignored; start goes in wParam and end in lParam.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
}

DWORD CEdit::GetSel() const
{
    // The answer packs the selection start in its low word and its end in the high word.
    return static_cast<DWORD>(::SendMessageA(m_hWnd, EM_GETSEL, 0, 0));
}

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly));
}

BOOL CButton::Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, WC_BUTTON, caption, style, rect, parent, id);
}

int CButton::GetCheck() const
{
    return static_cast<int>(::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0));
}

void CButton::SetCheck(int check)
{
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

UINT CButton::GetButtonStyle() const
{
    // The low byte of the window style holds the button type (BS_*).
    return GetStyle() & 0xFF;
}

// The redraw flag is ignored. The upper style bits are kept and the low byte is replaced: style
// 0x50010000 with BS_DEFPUSHBUTTON (1) becomes 0x50010001.
void CButton::SetButtonStyle(UINT style, BOOL)
{
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>((GetStyle() & ~0xFFu) | (style & 0xFFu)));
}

HICON CButton::SetIcon(HICON icon)
{
    // wParam 1 is IMAGE_ICON. The message's answer is dropped, so callers get an empty HICON.
    SendMessage(BM_SETIMAGE, 1, static_cast<LPARAM>(icon.value));
    return HICON();
}

BOOL CStatic::Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, WC_STATIC, text, style, rect, parent, id);
}

HICON CStatic::SetIcon(HICON icon)
{
    // The previous icon comes back in the answer, narrowed to 32 bits.
    return HICON(static_cast<uint32_t>(SendMessage(STM_SETICON, static_cast<WPARAM>(icon.value))));
}

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(*this, PROGRESS_CLASS, "", style, rect, parent, id);
}

void CProgressCtrl::SetRange(short lower, short upper)
{
    // Both bounds are cast through WORD, so a lower bound of -1 is sent as 0xFFFF in the low word.
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(lower), static_cast<WORD>(upper)));
}

void CProgressCtrl::SetRange32(int lower, int upper)
{
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    // With wParam TRUE, PBM_GETRANGE answers the low limit; with FALSE, it answers the high limit.
    lower = static_cast<int>(::SendMessageA(m_hWnd, PBM_GETRANGE, TRUE, 0));
    upper = static_cast<int>(::SendMessageA(m_hWnd, PBM_GETRANGE, FALSE, 0));
}

int CProgressCtrl::SetStep(int step)
{
    return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step)));
}

int CProgressCtrl::SetPos(int position)
{
    // PBM_SETPOS, PBM_DELTAPOS and PBM_SETSTEP each answer the previous value, which these methods
    // return.
    return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(position)));
}

int CProgressCtrl::GetPos() const
{
    return static_cast<int>(::SendMessageA(m_hWnd, PBM_GETPOS, 0, 0));
}

int CProgressCtrl::OffsetPos(int delta)
{
    return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta)));
}

int CProgressCtrl::StepIt()
{
    return static_cast<int>(SendMessage(PBM_STEPIT));
}
