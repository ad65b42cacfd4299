// CMenu: a menu object over a menu of the window layer (<win32/menu.h>):
// pop-up menus answered by the dialog host, menus from resources, and the
// system menu's item states.
#pragma once

#include <mfc/wnd.h>
#include <win32/menu.h>

class CMenu : public CObject {
public:
    HMENU m_hMenu;

    CMenu() = default;
    // Destroys a menu it made or loaded, never one it only wraps.
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // A wrapper that never destroys the menu (kept for the process).
    static CMenu* FromHandle(HMENU menu);

    BOOL CreatePopupMenu();
    BOOL CreateMenu();
    BOOL DestroyMenu();
    // The program's menu resource `id`; FALSE when it has none.
    BOOL LoadMenu(UINT id);
    BOOL Attach(HMENU menu);
    HMENU Detach();
    BOOL AppendMenu(UINT flags, uintptr_t id = 0, LPCSTR text = nullptr);
    UINT GetMenuItemCount() const;
    CMenu* GetSubMenu(int position) const;
    // The host picks the command: with TPM_RETURNCMD it is the answer (0 for
    // none); else it is sent to `owner` as WM_COMMAND and the answer is TRUE.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);
    // The previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED), 0xFFFFFFFF
    // for an item the menu does not have.
    UINT EnableMenuItem(UINT item, UINT enable);
    UINT CheckMenuItem(UINT item, UINT check);
    UINT GetMenuState(UINT item, UINT flags) const;

private:
    bool owns_ = false;
};

namespace layer {
// The system menu of a window (the close item), kept per window.
CMenu* SystemMenu(HWND hwnd);
}  // namespace layer
