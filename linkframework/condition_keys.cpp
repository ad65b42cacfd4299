// The keys of the conditions dialogs.
#include <linkframework/condition_keys.h>

#include <win32/window.h>

namespace {

bool Held(int virtualKey)
{
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace

void FocusEditField(CDialog& dialog, CEdit& field)
{
    dialog.GotoDlgCtrl(&field);
    field.SetSel(0, -1);
    field.SendMessage(EM_SCROLLCARET);
}

BOOL HandleConditionKeys(CDialog& dialog, const MSG& msg, const StConditionKeys& keys)
{
    if (msg.message != WM_KEYDOWN || Held(VK_SHIFT) || Held(VK_CONTROL) || Held(VK_MENU)) return FALSE;
    if (msg.wParam == static_cast<WPARAM>(VK_F12)) {
        keys.execute();
        return TRUE;
    }
    if (msg.wParam != static_cast<WPARAM>(VK_RETURN)) return FALSE;
    HWND focus = msg.hwnd;
    bool browseOpen = keys.browseButton.IsWindowEnabled() != FALSE;
    if (focus == keys.startMonth.m_hWnd) {
        FocusEditField(dialog, keys.endMonth);
        return TRUE;
    }
    if (focus == keys.endMonth.m_hWnd) {
        if (keys.output.IsWindowEnabled() && browseOpen)
            FocusEditField(dialog, keys.output);
        else
            dialog.GotoDlgCtrl(&keys.executeButton);
        return TRUE;
    }
    if (focus == keys.output.m_hWnd) {
        dialog.GotoDlgCtrl(browseOpen ? static_cast<CWnd*>(&keys.browseButton) : &keys.executeButton);
        return TRUE;
    }
    if (focus == keys.browseButton.m_hWnd) {
        keys.browse();
        return TRUE;
    }
    if (focus == keys.executeButton.m_hWnd) {
        keys.execute();
        return TRUE;
    }
    return FALSE;
}
