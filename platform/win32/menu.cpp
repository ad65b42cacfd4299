// The menus of this process, the system menus of its windows and the
// registered menu resources.
#include <win32/menu.h>

#include <map>
#include <memory>

#include <win32/error.h>
#include <win32/sjis.h>

#include "resource_registry.h"
#include "window_private.h"

namespace {

// One entry of a menu: a command item with its id, or a pop-up item whose popup field holds the
// sub-menu's handle value (0 for none).
struct Item {
    UINT id = 0;
    std::string text;
    UINT flags = 0;
    uint32_t popup = 0;
};

struct Menu {
    std::vector<Item> items;
    uint32_t parent = 0;  // the menu whose pop-up this is
    // Null for pop-ups and for menus not set on a window; OwnerOf climbs the parent links to reach
    // it.
    HWND owner;           // the window whose bar this is (the top of the tree)
};

std::map<uint32_t, Menu>& Menus()
{
    // Keyed by handle value; allocated once and never destroyed, so lookups keep working during
    // exit.
    static auto* menus = new std::map<uint32_t, Menu>();
    return *menus;
}

std::map<uint32_t, uint32_t>& SystemMenus()
{
    // Maps a window's handle value to the handle value of its system menu, created on first
    // request by GetSystemMenu.
    static auto* menus = new std::map<uint32_t, uint32_t>();
    return *menus;
}

layer::detail::ResourceRegistry<layer::MenuResource>& Resources()
{
    static layer::detail::ResourceRegistry<layer::MenuResource> registry;
    return registry;
}

Menu* Find(HMENU menu)
{
    auto found = Menus().find(menu.value);
    return found == Menus().end() ? nullptr : &found->second;
}

HMENU NewMenu()
{
    // Handles count up from 0x20000 and are never reused, so a destroyed menu's handle stays
    // invalid.
    static uint32_t next = 0x20000;
    Menus()[next] = Menu{};
    return HMENU(next++);
}

HWND OwnerOf(uint32_t menu)
{
    // At most 64 levels are climbed, so a cycle of parent links ends with a null owner instead of
    // looping.
    for (int depth = 0; menu != 0 && depth < 64; ++depth) {
        auto found = Menus().find(menu);
        if (found == Menus().end()) return HWND();
        if (found->second.owner) return found->second.owner;
        menu = found->second.parent;
    }
    return HWND();
}

void TellOwner(uint32_t menu)
{
    // Nothing is sent when the owner window has already gone.
    if (HWND owner = OwnerOf(menu); owner && layer::detail::FindWindowRecord(owner))
        layer::detail::Notify(layer::detail::Event(layer::WindowChange::MenuChanged, owner));
}

// The item a call names: by position in this menu, or by command in this
// menu and its pop-ups (the first one found, depth first).
Item* Locate(uint32_t menu, UINT item, UINT flags, uint32_t* holder)
{
    Menu* m = Find(HMENU(menu));
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) {
        // holder receives the menu that directly holds the item, so TellOwner reaches the right
        // tree even for an item found inside a pop-up.
        if (item >= m->items.size()) return nullptr;
        *holder = menu;
        return &m->items[item];
    }
    for (Item& entry : m->items) {
        if (entry.popup != 0) {
            // Pop-ups are searched before later siblings and never match a command id themselves.
            // Example: items [pop-up P holding id 5, command 5] finds the item inside P.
            if (Item* inner = Locate(entry.popup, item, flags, holder)) return inner;
            continue;
        }
        if (!(entry.flags & MF_SEPARATOR) && entry.id == item) {
            *holder = menu;
            return &entry;
        }
    }
    return nullptr;
}

void Destroy(uint32_t menu)
{
    auto found = Menus().find(menu);
    if (found == Menus().end()) return;
    // Pop-up handles are gathered before the erase, which invalidates found; each is then
    // destroyed in turn, so a whole tree goes with its root.
    std::vector<uint32_t> popups;
    for (const Item& item : found->second.items)
        if (item.popup) popups.push_back(item.popup);
    Menus().erase(found);
    for (uint32_t popup : popups) Destroy(popup);
}

void Build(uint32_t menu, std::span<const layer::MenuResourceItem> items)
{
    for (const layer::MenuResourceItem& source : items) {
        Item item;
        item.text = source.text ? source.text : "";
        item.flags = source.flags;
        item.id = source.id;
        // A resource item with sub-items becomes a new pop-up menu linked back to this one and
        // filled recursively; its id is cleared and MF_POPUP set.
        if (!source.popup.empty()) {
            HMENU popup = NewMenu();
            Menus()[popup.value].parent = menu;
            Build(popup.value, source.popup);
            item.popup = popup.value;
            item.flags |= MF_POPUP;
            item.id = 0;
        }
        Menus()[menu].items.push_back(item);
    }
}

}  // namespace

HMENU CreateMenu()
{
    return NewMenu();
}

HMENU CreatePopupMenu()
{
    return NewMenu();
}

BOOL DestroyMenu(HMENU menu)
{
    if (!Find(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    Destroy(menu.value);
    return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, uintptr_t idOrPopup, LPCSTR text)
{
    Menu* m = Find(menu);
    if (!m) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    Item item;
    // MF_BYPOSITION selects items in calls and is not item state, so it is not stored.
    item.flags = flags & ~MF_BYPOSITION;
    // Separators always get empty text, and a null text also gives an empty string.
    item.text = text && !(flags & MF_SEPARATOR) ? text : "";
    if (flags & MF_POPUP) {
        Menu* popup = Find(HMENU(static_cast<uint32_t>(idOrPopup)));
        if (!popup) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return FALSE;
        }
        // The pop-up is re-parented to this menu, so its later changes are reported to this menu's
        // owner.
        popup->parent = menu.value;
        item.popup = static_cast<uint32_t>(idOrPopup);
    } else {
        item.id = static_cast<UINT>(idOrPopup);
    }
    m->items.push_back(item);
    TellOwner(menu.value);
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    Menu* m = Find(menu);
    if (!m) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return -1;
    }
    return static_cast<int>(m->items.size());
}

UINT GetMenuItemID(HMENU menu, int position)
{
    Menu* m = Find(menu);
    // 0xFFFFFFFF is returned for a bad handle or position and for a pop-up item.
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return 0xFFFFFFFFu;
    const Item& item = m->items[static_cast<size_t>(position)];
    return item.popup ? 0xFFFFFFFFu : item.id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    Menu* m = Find(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return HMENU();
    // A command item has popup 0, so this gives a null menu.
    return HMENU(m->items[static_cast<size_t>(position)].popup);
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags)
{
    uint32_t holder = 0;
    Item* found = Locate(menu.value, item, flags, &holder);
    if (!found) {
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    // Without a usable buffer the full text length in bytes is returned, uncut.
    if (!buffer || size <= 0) return static_cast<int>(found->text.size());
    // At most size - 1 bytes are copied, leaving room for the NUL, with SjisCutLength choosing the
    // cut; with size 1 the buffer gets just the NUL and 0 is returned.
    size_t length = layer::SjisCutLength(found->text, static_cast<size_t>(size) - 1);
    found->text.copy(buffer, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    uint32_t holder = 0;
    // The enable argument doubles as the selector, so MF_BYPOSITION in it picks the item by
    // position.
    Item* found = Locate(menu.value, item, enable, &holder);
    if (!found) return 0xFFFFFFFFu;
    // Only the grayed and disabled bits are compared and returned, and the owner hears only of a
    // real change; 0xFFFFFFFF means no such item.
    UINT previous = found->flags & (MF_GRAYED | MF_DISABLED);
    UINT wanted = enable & (MF_GRAYED | MF_DISABLED);
    found->flags = (found->flags & ~(MF_GRAYED | MF_DISABLED)) | wanted;
    if (previous != wanted) TellOwner(holder);
    return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    uint32_t holder = 0;
    Item* found = Locate(menu.value, item, check, &holder);
    if (!found) return 0xFFFFFFFFu;
    // The old MF_CHECKED bit is returned; the owner is told only when it changes.
    UINT previous = found->flags & MF_CHECKED;
    found->flags = (found->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    if (previous != (check & MF_CHECKED)) TellOwner(holder);
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    uint32_t holder = 0;
    Item* found = Locate(menu.value, item, flags, &holder);
    // The raw stored flags, including MF_POPUP for a pop-up item.
    return found ? found->flags : 0xFFFFFFFFu;
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    layer::detail::WindowRecord* record = layer::detail::FindWindowRecord(hwnd);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A null menu is allowed and removes the bar.
    if (menu && !Find(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    // The old menu loses its owner only if it still names this window, so a menu already moved to
    // another window keeps that owner.
    if (Menu* old = Find(record->state.menu); old && old->owner == hwnd) old->owner = HWND();
    record->state.menu = menu;
    if (Menu* m = Find(menu)) m->owner = hwnd;
    // Sent even when the same menu is set again.
    layer::detail::Notify(layer::detail::Event(layer::WindowChange::MenuChanged, hwnd));
    return TRUE;
}

HMENU GetMenu(HWND hwnd)
{
    layer::detail::WindowRecord* record = layer::detail::FindWindowRecord(hwnd);
    // A stored handle whose menu has been destroyed reads as null.
    return record && Find(record->state.menu) ? record->state.menu : HMENU();
}

BOOL DrawMenuBar(HWND hwnd)
{
    if (!layer::detail::FindWindowRecord(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Only the window is checked; menu changes are reported as they happen.
    return TRUE;
}

HMENU GetSystemMenu(HWND hwnd, BOOL)
{
    if (!layer::detail::FindWindowRecord(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return HMENU();
    }
    // The map entry starts as 0 on first use; a missing or destroyed menu is replaced by a new one
    // holding a single close item owned by the window.
    uint32_t& menu = SystemMenus()[hwnd.value];
    if (!Find(HMENU(menu))) {
        // Made whole before anyone hears of it.
        HMENU made = NewMenu();
        Menu& system = Menus()[made.value];
        system.owner = hwnd;
        system.items.push_back(Item{SC_CLOSE, "閉じる(&C)", MF_STRING, 0});
        menu = made.value;
    }
    return HMENU(menu);
}

HMENU LoadMenuA(HINSTANCE, UINT id)
{
    // The instance is ignored; the resource is found by id alone among the registered tables.
    const layer::MenuResource* resource = layer::FindMenuResource(id);
    if (!resource) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return HMENU();
    }
    // Each call builds a separate menu tree, which has no owner until SetMenu.
    HMENU menu = NewMenu();
    Build(menu.value, resource->items);
    return menu;
}

namespace layer {

void RegisterMenuTable(std::span<const MenuResource> menus)
{
    Resources().Register(menus);
}

void UnregisterMenuTable(std::span<const MenuResource> menus)
{
    Resources().Unregister(menus);
}

const MenuResource* FindMenuResource(UINT id)
{
    return Resources().Find(id);
}

std::vector<MenuItemState> MenuItems(HMENU menu)
{
    std::vector<MenuItemState> items;
    // A copy of the item states; an unknown handle gives an empty list.
    if (Menu* m = Find(menu))
        for (const Item& item : m->items)
            items.push_back({item.id, item.text, item.flags, HMENU(item.popup)});
    return items;
}

HWND MenuOwner(HMENU menu)
{
    return OwnerOf(menu.value);
}

}  // namespace layer
