// CMenu over the window layer's menus: pop-up menus answered by the dialog
// host, resource menus, and the system menu of a window.
#include <mfc/menu.h>

#include <map>
#include <memory>

#include <ui/dialog_host.h>

namespace {

std::map<uint32_t, std::unique_ptr<CMenu>>& Wrappers()
{
    // One wrapper map for the whole program, allocated once and never deleted, so it stays usable
    // during static destruction.
    static auto* wrappers = new std::map<uint32_t, std::unique_ptr<CMenu>>();
    return *wrappers;
}

}  // namespace

CMenu::~CMenu()
{
    // Only a menu this object owns is destroyed; see DestroyMenu.
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!menu) return nullptr;
    // operator[] makes an empty slot on the first request for a handle. Each handle value then
    // gets one wrapper, which later calls return again and which lives until the program ends.
    auto& wrapper = Wrappers()[menu.value];
    if (!wrapper) {
        wrapper = std::make_unique<CMenu>();
        wrapper->m_hMenu = menu;
    }
    return wrapper.get();
}

BOOL CMenu::CreatePopupMenu()
{
    // Refused when the object already holds a menu; the same holds for CreateMenu, LoadMenu and
    // Attach.
    if (m_hMenu) return FALSE;
    m_hMenu = ::CreatePopupMenu();
    owns_ = true;
    return m_hMenu ? TRUE : FALSE;
}

BOOL CMenu::CreateMenu()
{
    if (m_hMenu) return FALSE;
    m_hMenu = ::CreateMenu();
    owns_ = true;
    return m_hMenu ? TRUE : FALSE;
}

BOOL CMenu::DestroyMenu()
{
    // A menu held but not owned is left alone and FALSE is returned. The handle is kept in that
    // case.
    if (!m_hMenu || !owns_) return FALSE;
    BOOL done = ::DestroyMenu(m_hMenu);
    m_hMenu = HMENU();
    owns_ = false;
    return done;
}

BOOL CMenu::LoadMenu(UINT id)
{
    if (m_hMenu) return FALSE;
    m_hMenu = ::LoadMenuA(HINSTANCE(), id);
    // Ownership is taken only when loading gave a menu.
    owns_ = static_cast<bool>(m_hMenu);
    return owns_ ? TRUE : FALSE;
}

BOOL CMenu::Attach(HMENU menu)
{
    if (m_hMenu || !menu) return FALSE;
    m_hMenu = menu;
    // Attach takes ownership, so the destructor will destroy the attached menu.
    owns_ = true;
    return TRUE;
}

HMENU CMenu::Detach()
{
    // The handle is given back without being destroyed, and the object no longer owns anything.
    HMENU menu = m_hMenu;
    m_hMenu = HMENU();
    owns_ = false;
    return menu;
}

BOOL CMenu::AppendMenu(UINT flags, uintptr_t id, LPCSTR text)
{
    return m_hMenu ? ::AppendMenuA(m_hMenu, flags, id, text) : FALSE;
}

UINT CMenu::GetMenuItemCount() const
{
    int count = m_hMenu ? ::GetMenuItemCount(m_hMenu) : -1;
    // A missing menu or a negative count from the layer both answer 0xFFFFFFFF.
    return count < 0 ? 0xFFFFFFFFu : static_cast<UINT>(count);
}

CMenu* CMenu::GetSubMenu(int position) const
{
    // A position without a sub-menu gives a null handle, so the result is null.
    return FromHandle(::GetSubMenu(m_hMenu, position));
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*)
{
    if (!m_hMenu) return FALSE;
    ui::MenuRequest request;
    request.owner = owner ? owner->m_hWnd : HWND();
    request.at = {x, y};
    request.flags = flags;
    // Only commands that may be picked reach the host; separators, sub-menus and grayed or
    // disabled items are left out.
    for (const layer::MenuItemState& item : layer::MenuItems(m_hMenu))
        if (!(item.flags & (MF_SEPARATOR | MF_POPUP)) && !(item.flags & (MF_GRAYED | MF_DISABLED)))
            request.items.push_back({item.id, item.text, item.flags});
    UINT chosen = ui::CurrentHost().PopupMenu(request);
    // With TPM_RETURNCMD the chosen id is the result (0 when none), and no command is posted.
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    // Otherwise the choice is posted to the owner as WM_COMMAND with the id in wParam and code 0,
    // as a menu command.
    if (chosen != 0 && owner) owner->PostMessage(WM_COMMAND, chosen, 0);
    return chosen != 0 ? TRUE : FALSE;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    return ::EnableMenuItem(m_hMenu, item, enable);
}

UINT CMenu::CheckMenuItem(UINT item, UINT check)
{
    return ::CheckMenuItem(m_hMenu, item, check);
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    return ::GetMenuState(m_hMenu, item, flags);
}

namespace layer {

CMenu* SystemMenu(HWND hwnd)
{
    // The wrapper comes from the shared map, so repeated calls for one window return the same
    // object.
    return CMenu::FromHandle(::GetSystemMenu(hwnd, FALSE));
}

}  // namespace layer
