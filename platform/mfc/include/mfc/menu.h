// CMenu: pop-up menus answered by the dialog host, and the system menu's
// item states.
#pragma once

#include <string>
#include <vector>

#include <mfc/wnd.h>

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu : public CObject {
public:
    HMENU m_hMenu;

    CMenu() = default;
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    // Menus from resources are not built yet: FALSE.
    BOOL LoadMenu(UINT id);
    BOOL AppendMenu(UINT flags, uintptr_t id = 0, LPCSTR text = nullptr);
    UINT GetMenuItemCount() const;
    // The host picks the command: with TPM_RETURNCMD it is the answer (0 for
    // none); else it is sent to `owner` as WM_COMMAND and the answer is TRUE.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);
    // The previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED), 0xFFFFFFFF
    // for an item the menu does not have.
    UINT EnableMenuItem(UINT item, UINT enable);
    UINT GetMenuState(UINT item, UINT flags) const;

private:
    friend class CWnd;
    struct Item {
        UINT id;
        UINT flags;
        std::string text;
    };
    std::vector<Item> items_;
    bool created_ = false;
};

namespace layer {
// The system menu of a window (the close item), kept per window.
CMenu* SystemMenu(HWND hwnd);
}  // namespace layer
