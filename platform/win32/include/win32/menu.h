// Menus: menu bars and pop-up menus by handle, the per-window system menu,
// and the menu resources of the running program.
//
// Menus: a menu holds items in order; an item is a command (id and text), a
// separator or a pop-up (another menu). Item states are MF_GRAYED,
// MF_DISABLED and MF_CHECKED. A menu set on a window with SetMenu (and every
// pop-up below it) belongs to that window: each change of it is told to the
// host as the window's MenuChanged, so a host can draw the bar as it is.
// Resources: a deliverable registers its menus as data (one tree each);
// LoadMenuA makes a new menu from the tree, so changes to one loaded copy
// never reach another.
// System menu: GetSystemMenu gives each window one menu with the close item
// (SC_CLOSE), made on first use; whether that item is greyed tells whether
// the window may be closed by its close box.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <win32/types.h>

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

inline constexpr UINT SC_MINIMIZE = 0xF020;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and its pop-ups; FALSE with ERROR_INVALID_MENU_HANDLE
// for an unknown one.
BOOL DestroyMenu(HMENU menu);
// MF_POPUP: `idOrPopup` is the pop-up menu's handle value.
BOOL AppendMenuA(HMENU menu, UINT flags, uintptr_t idOrPopup, LPCSTR text);
// -1 for an unknown menu.
int GetMenuItemCount(HMENU menu);
// 0xFFFFFFFF for a pop-up or a position outside the menu.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The item's text (cut on a character boundary); its length, 0 when there is none.
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
// MF_BYCOMMAND items are searched in the pop-ups too. The previous state
// (MF_ENABLED, MF_GRAYED, MF_DISABLED; MF_CHECKED for CheckMenuItem), or
// 0xFFFFFFFF for an item the menu does not have.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// The item's flags; 0xFFFFFFFF when the menu does not have it.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);
// The window's system menu (own windows only); `revert` is accepted.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
// A new menu from the registered resource `id`; null with
// ERROR_RESOURCE_NAME_NOT_FOUND when there is none.
HMENU LoadMenuA(HINSTANCE instance, UINT id);

namespace layer {

// One item of a menu resource: a command, a separator (MF_SEPARATOR) or,
// with items of its own, a pop-up.
struct MenuResourceItem {
    const char* text;
    UINT id = 0;
    UINT flags = 0;
    std::span<const MenuResourceItem> popup = {};
};

struct MenuResource {
    UINT id;
    std::span<const MenuResourceItem> items;
};

void RegisterMenuTable(std::span<const MenuResource> menus);
void UnregisterMenuTable(std::span<const MenuResource> menus);
const MenuResource* FindMenuResource(UINT id);

// One item of a menu as it is now, for hosts and tests.
struct MenuItemState {
    UINT id = 0;
    std::string text;  // CP932
    UINT flags = 0;
    HMENU popup;
};

std::vector<MenuItemState> MenuItems(HMENU menu);
// The window a menu (or the pop-up it sits in) belongs to; null when none.
HWND MenuOwner(HMENU menu);

}  // namespace layer
