// CMenu: pop-up menus built in code and answered by the dialog host; the
// system menu of a window with its close item.
#include <mfc/menu.h>

#include <map>
#include <memory>

#include <ui/dialog_host.h>

namespace {

HMENU NextMenuHandle()
{
    static uint32_t next = 0x10000;
    return HMENU(next++);
}

}  // namespace

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::CreatePopupMenu()
{
    if (created_) return FALSE;
    created_ = true;
    m_hMenu = NextMenuHandle();
    items_.clear();
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    if (!created_) return FALSE;
    created_ = false;
    m_hMenu = HMENU();
    items_.clear();
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT)
{
    return FALSE;
}

BOOL CMenu::AppendMenu(UINT flags, uintptr_t id, LPCSTR text)
{
    if (!created_) return FALSE;
    items_.push_back({static_cast<UINT>(id), flags, text ? text : ""});
    return TRUE;
}

UINT CMenu::GetMenuItemCount() const
{
    return created_ ? static_cast<UINT>(items_.size()) : 0xFFFFFFFFu;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*)
{
    if (!created_) return FALSE;
    ui::MenuRequest request;
    request.owner = owner ? owner->m_hWnd : HWND();
    request.at = {x, y};
    request.flags = flags;
    for (const Item& item : items_)
        if (!(item.flags & MF_SEPARATOR) && !(item.flags & (MF_GRAYED | MF_DISABLED)))
            request.items.push_back({item.id, item.text, item.flags});
    UINT chosen = ui::CurrentHost().PopupMenu(request);
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (chosen != 0 && owner) owner->PostMessage(WM_COMMAND, chosen, 0);
    return chosen != 0 ? TRUE : FALSE;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    size_t index = items_.size();
    for (size_t i = 0; i < items_.size(); ++i)
        if ((enable & MF_BYPOSITION) ? i == item : items_[i].id == item) index = i;
    if (index == items_.size()) return 0xFFFFFFFFu;
    UINT previous = items_[index].flags & (MF_GRAYED | MF_DISABLED);
    items_[index].flags =
        (items_[index].flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if ((flags & MF_BYPOSITION) ? i == item : items_[i].id == item)
            return items_[i].flags & ~MF_BYPOSITION;
    return 0xFFFFFFFFu;
}

namespace layer {

CMenu* SystemMenu(HWND hwnd)
{
    static auto* menus = new std::map<uint32_t, std::unique_ptr<CMenu>>();
    if (!hwnd) return nullptr;
    auto& menu = (*menus)[hwnd.value];
    if (!menu) {
        menu = std::make_unique<CMenu>();
        menu->CreatePopupMenu();
        menu->AppendMenu(MF_STRING, SC_CLOSE, "閉じる(&C)");
    }
    return menu.get();
}

}  // namespace layer
