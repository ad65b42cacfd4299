// The dialog base of the in-house screens and its registered keys.
#include <sharedground/backyard_base.h>

#include <win32/message.h>

ClBackyardBase::ClBackyardBase(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), parentWindow_(parent)
{
}

BOOL ClBackyardBase::OnInitDialog()
{
    return CDialog::OnInitDialog();
}

void ClBackyardBase::RegistKey(UINT virtualKey, int32_t key)
{
    // Each virtual key maps to one action; registering the key again overwrites it.
    keys_[virtualKey] = key;
}

BOOL ClBackyardBase::OnRegistKey(int32_t)
{
    return FALSE;
}

BOOL ClBackyardBase::PreTranslateMessage(MSG* message)
{
    // A key pressed while Alt is held (the high bit of the VK_MENU state) is never looked up and
    // goes to the default handling.
    if (message && message->message == WM_KEYDOWN && !(::GetKeyState(VK_MENU) & 0x8000)) {
        auto key = keys_.find(static_cast<UINT>(message->wParam));
        // The base OnRegistKey returns FALSE, so a registered key is consumed only when a derived
        // class handles it and returns TRUE.
        if (key != keys_.end() && OnRegistKey(key->second)) return TRUE;
    }
    return CDialog::PreTranslateMessage(message);
}
