// The MDI frame with its client window, and the MDI child frames.
#include <mfc/app.h>
#include <mfc/frame.h>
#include <mfc/resources.h>

#include <ui/dialog_host.h>

#include "mfc_private.h"

CRuntimeClass* CMDIFrameWnd::GetThisClass()
{
    return layer::CreatableClass<CMDIFrameWnd, CFrameWnd>("CMDIFrameWnd");
}

CRuntimeClass* CMDIFrameWnd::GetRuntimeClass() const
{
    return GetThisClass();
}

int CMDIFrameWnd::OnCreate(LPCREATESTRUCT create)
{
    // When the base frame fails, no client is made, and -1 ends the window's creation.
    if (CFrameWnd::OnCreate(create) == -1) return -1;
    return CreateClient(create, nullptr) ? 0 : -1;
}

// The menu argument is ignored. The client always fills the frame's client area as it is at this
// point.
BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT create, CMenu*)
{
    // The frame's scroll bars belong to the client, as the class library
    // passes them on.
    DWORD scrollBars = static_cast<DWORD>(create ? create->style : 0) & (WS_HSCROLL | WS_VSCROLL);
    // Scroll bars move from the frame to the client: a frame created with WS_HSCROLL | WS_VSCROLL
    // loses both, and the client gets both.
    if (scrollBars) ModifyStyle(scrollBars, 0);
    RECT area;
    ::GetClientRect(m_hWnd, &area);
    layer::WindowRequest request;
    request.className = WC_MDICLIENT;
    request.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | scrollBars;
    // The client takes the first pane id.
    request.id = static_cast<int>(AFX_IDW_PANE_FIRST);
    request.parent = m_hWnd;
    request.rect = area;
    m_hWndMDIClient = layer::CreateLayerWindow(request);
    return m_hWndMDIClient ? TRUE : FALSE;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const
{
    if (maximized) *maximized = FALSE;
    if (!m_hWndMDIClient) return nullptr;
    // The active child's handle is rebuilt from the message's result narrowed to 32 bits; it is
    // null when no child is active.
    HWND active(static_cast<uint32_t>(::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0)));
    // `maximized` stays FALSE, as set above, unless there is an active child whose layer state
    // says maximized.
    if (maximized && active) *maximized = layer::GetWindowState(active)->maximized ? TRUE : FALSE;
    // This is null when the active window has no permanent object or its object is not an MDI
    // child.
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(active));
}

void CMDIFrameWnd::MDIActivate(CWnd* child)
{
    if (m_hWndMDIClient && child)
        ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, static_cast<WPARAM>(child->m_hWnd.value), 0);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* active = MDIGetActive();
    // Without an active child, the frame itself is the active frame.
    return active ? static_cast<CFrameWnd*>(active) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* update)
{
    // The active child gets the first chance at every command, update requests included; the
    // frame's own routing runs only when the child declines.
    if (CMDIChildWnd* active = MDIGetActive(); active && active->OnCmdMsg(id, code, update)) return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, update);
}

CMDIChildWnd* CMDIFrameWnd::CreateNewChild(CRuntimeClass* childClass, UINT resourceId, HMENU, HACCEL)
{
    if (!childClass) return nullptr;
    CObject* made = childClass->CreateObject();
    // An object of another class is deleted here, so a wrong record makes nothing and leaks
    // nothing.
    auto* child = dynamic_cast<CMDIChildWnd*>(made);
    if (!child) {
        delete made;
        return nullptr;
    }
    // A child that cannot be made is gone with its window.
    if (!child->LoadFrame(resourceId, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, this))
        return nullptr;
    return child;
}

CRuntimeClass* CMDIChildWnd::GetThisClass()
{
    return layer::CreatableClass<CMDIChildWnd, CFrameWnd>("CMDIChildWnd");
}

CRuntimeClass* CMDIChildWnd::GetRuntimeClass() const
{
    return GetThisClass();
}

BOOL CMDIChildWnd::Create(LPCSTR, LPCSTR title, DWORD style, const RECT& rect, CMDIFrameWnd* parent,
                          CCreateContext*)
{
    // A second Create on an object that already has a window is refused.
    if (m_hWnd) return FALSE;
    // A null parent falls back to the main window, which must be an MDI frame that already has its
    // client.
    if (!parent) parent = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!parent || !parent->m_hWndMDIClient) return FALSE;
    frame_ = parent;
    HWND client = parent->m_hWndMDIClient;
    RECT place = rect;
    // An empty rect means cascade placement. With 3 children in the client, step is 72 and the
    // child gets (72,72,872,632). The step wraps every 10 children, so the 11th starts again at 0.
    if (place.right <= place.left || place.bottom <= place.top) {
        // Each new child a little below and right of the one before.
        int step = static_cast<int>(layer::ChildWindows(client).size() % 10) * 24;
        place = {step, step, step + 800, step + 560};
    }
    CREATESTRUCT create;
    create.style = static_cast<LONG>(style | WS_CHILD);
    create.lpszName = title ? title : "";
    create.hwndParent = client;
    create.x = place.left;
    create.y = place.top;
    create.cx = place.right - place.left;
    create.cy = place.bottom - place.top;
    if (!PreCreateWindow(create)) return FALSE;
    if (!CreateFrameWindow(create, CWnd::FromHandle(client))) return FALSE;  // the object is gone
    // The handle is kept so the host can be told of the window after activation. The host hears of
    // it only when there is a main frame session and the layer reports the window as this
    // process's own.
    HWND self = m_hWnd;
    // Only a child created visible is made the active one.
    if (create.style & WS_VISIBLE) MDIActivate();
    if (ui::FrameSession* session = layer::detail::MainFrameSession(); session && layer::IsOwnWindow(self))
        ui::CurrentHost().FrameChildOpened(*session, self);
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    auto text = layer::FindStringResource(resourceId);
    // The title is the string resource's text up to its first newline. "Report\nReport" gives
    // "Report". Text with no newline is taken whole, and a missing id gives an empty title.
    std::string title = text ? text->substr(0, text->find('\n')) : std::string();
    // RECT{} is empty, so Create uses cascade placement. A parent that is not an MDI frame becomes
    // null, which Create replaces with the main window.
    return Create(nullptr, title.c_str(), style, RECT{}, dynamic_cast<CMDIFrameWnd*>(parent), context);
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIActivate(this);
}

void CMDIChildWnd::MDIDestroy()
{
    // The child is destroyed through the client's WM_MDIDESTROY, not directly. Without a frame or
    // client, nothing happens.
    if (CMDIFrameWnd* frame = GetMDIFrame(); frame && frame->m_hWndMDIClient)
        ::SendMessageA(frame->m_hWndMDIClient, WM_MDIDESTROY, static_cast<WPARAM>(m_hWnd.value), 0);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // Set by Create once it found a frame with a client, so it is null before any Create.
    return frame_;
}
