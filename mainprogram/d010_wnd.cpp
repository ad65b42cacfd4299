// The direct menu's window: its view, and the minimum size the panel asks for.
#include "d010_wnd.h"

#include <sharedground/frame_mgrs.h>
#include <win32/min_max_info.h>

namespace {

constexpr const char* kDirectMenuTitle = "操作ナビ";

}  // namespace

// Registers the class with ClType0Wnd as its base, so the window can be created from its runtime
// class.
CRuntimeClass* ClD010Wnd::GetThisClass()
{
    return layer::CreatableClass<ClD010Wnd, ClType0Wnd>("ClD010Wnd");
}

CRuntimeClass* ClD010Wnd::GetRuntimeClass() const
{
    return GetThisClass();
}

ClD010Wnd::ClD010Wnd()
{
    MapMessage(WM_GETMINMAXINFO, [this](WPARAM, LPARAM l) { return OnGetMinMaxInfo(l); });
    // The view forwards the panel's wish: wParam is the width and lParam the height. Until it
    // arrives the minimum stays 1020 x 615.
    MapMessage(UM_DRAGSIZE, [this](WPARAM w, LPARAM l) {
        minTrackWidth_ = static_cast<int>(w);
        minTrackHeight_ = static_cast<int>(l);
        return LRESULT(0);
    });
}

BOOL ClD010Wnd::PreCreateWindow(CREATESTRUCT& create)
{
    if (!ClType0Wnd::PreCreateWindow(create)) return FALSE;
    // The task's resource string gives no title of its own.
    create.lpszName = kDirectMenuTitle;
    return TRUE;
}

int ClD010Wnd::OnCreate(LPCREATESTRUCT create)
{
    if (ClType0Wnd::OnCreate(create) == -1) return -1;
    view_ = std::make_unique<ClD010View>(this);
    // If the view cannot be made it is released and -1 ends the window's creation.
    if (!view_->Create()) {
        view_.reset();
        return -1;
    }
    // The panel loads at the template's size; MoveWindow then sends WM_SIZE, which stretches the
    // panel over the client area.
    view_->OnInitialUpdate();
    CRect client;
    GetClientRect(&client);
    view_->MoveWindow(&client);
    view_->ShowWindow(SW_SHOW);
    return 0;
}

LRESULT ClD010Wnd::OnGetMinMaxInfo(LPARAM info)
{
    if (auto* sizes = reinterpret_cast<MINMAXINFO*>(info)) {
        // The minimums are written into the structure before Default runs.
        sizes->ptMinTrackSize.x = minTrackWidth_;
        sizes->ptMinTrackSize.y = minTrackHeight_;
    }
    return Default();
}
