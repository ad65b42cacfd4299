// The hyperlink control: its colours in the window layer, its click opening
// the address through the shell.
#include <windowkit/hyper_link.h>

#include <win32/controls.h>
#include <win32/process.h>
#include <win32/window.h>
#include <win32/window_host.h>

ClHyperLink::ClHyperLink()
{
    // A click from the host opens the address and answers 0, whether or not the shell succeeded.
    MapMessage(BM_CLICK, [this](WPARAM, LPARAM) {
        OpenAddress();
        return LRESULT(0);
    });
}

BOOL ClHyperLink::SetColours(COLORREF link, COLORREF hover)
{
    // Without a bound window nothing is stored, so hover_ keeps its old colour.
    if (!m_hWnd) return FALSE;
    hover_ = hover;
    return layer::SetControlColors(m_hWnd, link, std::nullopt, std::nullopt) ? TRUE : FALSE;
}

BOOL ClHyperLink::OpenAddress()
{
    if (address_.empty()) return FALSE;
    HINSTANCE answer = ShellExecuteA(HWND(), "open", address_.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success with a value above 32; 32 or below is an error code.
    if (static_cast<uint32_t>(answer) > 32) return TRUE;
    // An unbound control has no dialog to tell, so it only answers FALSE.
    if (m_hWnd) {
        HWND dialog = ::GetParent(m_hWnd);
        if (dialog) SendMessageA(dialog, UM_BROWSERERROR, static_cast<WPARAM>(::GetDlgCtrlID(m_hWnd)), 0);
    }
    return FALSE;
}
