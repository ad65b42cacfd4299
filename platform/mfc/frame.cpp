// CFrameWnd: creation from resources, the title, accelerators, command
// routing with the update handlers' states, and the main window as the
// dialog host's frame session.
#include <mfc/app.h>
#include <mfc/bars.h>
#include <mfc/frame.h>
#include <mfc/resources.h>

#include <cstring>

#include <ui/dialog_host.h>
#include <win32/error.h>

#include "mfc_private.h"

namespace {

// The first line of string `id`: the frame's title.
CString TitleOf(UINT id)
{
    // A missing resource gives an empty title; with no newline, npos makes substr keep the whole
    // string.
    auto text = layer::FindStringResource(id);
    if (!text) return CString();
    size_t end = text->find('\n');
    return CString(text->substr(0, end).c_str());
}

// WM_LBUTTONDOWN's wParam: the left button is down.
constexpr WPARAM kLeftButtonHeld = 0x0001;

// The direct-menu panel below `window`, depth first; null when none shows.
// The panel's window class tells it from the direct-menu window, which
// carries the same caption.
HWND FindPanel(HWND window)
{
    // Each child's subtree is searched before its next sibling, and the first visible match wins.
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char text[32] = {};
        ::GetWindowTextA(child, text, sizeof text);
        if (std::strcmp(text, "操作ナビ") == 0 && layer::WindowClass(child) == "DMenuPanel" &&
            ::IsWindowVisible(child))
            return child;
        if (HWND found = FindPanel(child)) return found;
    }
    return HWND();
}

}  // namespace

// The main window as the dialog host drives it.
class FrameSessionOfWnd : public ui::FrameSession {
public:
    // Only the handle is kept; the CFrameWnd is looked up anew on each call, so Frame() yields
    // null once the frame object is gone.
    explicit FrameSessionOfWnd(HWND hwnd) : hwnd_(hwnd) {}

    HWND Window() const override { return hwnd_; }
    HMENU Menu() const override { return ::GetMenu(hwnd_); }

    // Acts like a user picking a menu item: WM_INITMENU and UpdateMenuStates let handlers set item
    // states first, then the command is sent only when the item exists and is enabled; why holds
    // the refusal.
    bool Command(UINT id, std::string& why) override
    {
        CFrameWnd* frame = Frame();
        HMENU menu = Menu();
        if (!frame || !menu) {
            why = "the frame has no menu";
            return false;
        }
        frame->SendMessage(WM_INITMENU, static_cast<WPARAM>(menu.value), 0);
        frame->UpdateMenuStates();
        // The menu is fetched again because WM_INITMENU handling may have replaced it.
        menu = Menu();
        UINT state = ::GetMenuState(menu, id, MF_BYCOMMAND);
        // GetMenuState answers 0xFFFFFFFF when the menu has no item with that id.
        if (state == 0xFFFFFFFFu) {
            why = "the menu has no command " + std::to_string(id);
            return false;
        }
        if (state & (MF_GRAYED | MF_DISABLED)) {
            why = "command " + std::to_string(id) + " is disabled";
            return false;
        }
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
        return true;
    }

    // Unlike Command, the menu is not consulted, so commands no menu item carries can be sent too.
    bool SendCommand(UINT id, std::string& why) override
    {
        CFrameWnd* frame = Frame();
        if (!frame) {
            why = "the frame is gone";
            return false;
        }
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
        return true;
    }

    // The panel is the window of class "DMenuPanel" captioned "操作ナビ"
    // among the frame's descendants; its buttons carry their numbers as ids.
    bool ClickDirectMenu(int number, std::string& why) override
    {
        HWND panel = FindPanel(hwnd_);
        HWND button = panel ? ::GetDlgItem(panel, number) : HWND();
        // A missing panel and a missing button give different reasons.
        if (!button) {
            why =
                panel ? "the direct menu has no button " + std::to_string(number) : "no direct menu is open";
            return false;
        }
        ::SendMessageA(panel, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(number), BN_CLICKED),
                       static_cast<LPARAM>(button.value));
        return true;
    }

    // With byPosition the button is taken by index, otherwise by command id, where the last
    // matching button wins and id 0 never matches.
    bool ClickToolButton(int which, bool byPosition, std::string& why) override
    {
        CToolBar* bar = Bar<CToolBar>();
        if (!bar) {
            why = "the frame has no toolbar";
            return false;
        }
        // The bar shows its buttons' states as the idle update left them.
        bar->UpdateButtonStates();
        const auto& buttons = bar->Buttons();
        int index = byPosition ? which : -1;
        // The loop runs only for lookup by id; with no match index stays -1 and is refused below.
        for (size_t i = 0; !byPosition && i < buttons.size(); ++i)
            if (buttons[i].id != 0 && buttons[i].id == static_cast<UINT>(which)) index = static_cast<int>(i);
        // Gives "at position 3" or "3" for the messages.
        const std::string named = (byPosition ? "at position " : "") + std::to_string(which);
        if (index < 0 || index >= static_cast<int>(buttons.size()) ||
            buttons[static_cast<size_t>(index)].id == 0) {
            why = "the toolbar has no button " + named;
            return false;
        }
        if (!buttons[static_cast<size_t>(index)].enabled) {
            why = "toolbar button " + named + " is disabled";
            return false;
        }
        // The click lands on the button's centre; e.g. rect {10,0,33,22} gives (21,11).
        RECT rect = bar->GetItemRect(index);
        LPARAM at = MAKELPARAM(static_cast<WORD>((rect.left + rect.right) / 2),
                               static_cast<WORD>((rect.top + rect.bottom) / 2));
        // Down then up as in a real click, so the bar's own handling decides what happens; the up
        // is skipped when the down destroyed the bar.
        bar->SendMessage(WM_LBUTTONDOWN, kLeftButtonHeld, at);
        if (::IsWindow(bar->m_hWnd)) bar->SendMessage(WM_LBUTTONUP, 0, at);
        return true;
    }

    HWND ToolBarWindow() const override
    {
        CToolBar* bar = Bar<CToolBar>();
        return bar ? bar->m_hWnd : HWND();
    }

    // A copy of the states the bar last recorded; unlike ClickToolButton, this does not refresh
    // them first.
    std::vector<ui::ToolButtonState> ToolButtons() const override
    {
        std::vector<ui::ToolButtonState> shown;
        if (CToolBar* bar = Bar<CToolBar>())
            for (const CToolBar::Button& button : bar->Buttons())
                shown.push_back({button.id, button.enabled, button.checked, button.pressed});
        return shown;
    }

    HWND StatusBarWindow() const override
    {
        CStatusBar* bar = Bar<CStatusBar>();
        return bar ? bar->m_hWnd : HWND();
    }

    std::vector<ui::StatusPaneState> StatusPanes() const override
    {
        std::vector<ui::StatusPaneState> shown;
        if (CStatusBar* bar = Bar<CStatusBar>())
            for (const CStatusBar::Pane& pane : bar->Panes())
                shown.push_back({pane.id, pane.style, pane.width, pane.text});
        return shown;
    }

    // Only an MDI frame whose client window still exists has one; any other frame gives null.
    HWND ClientWindow() const override
    {
        auto* frame = dynamic_cast<CMDIFrameWnd*>(Frame());
        return frame && ::IsWindow(frame->m_hWndMDIClient) ? frame->m_hWndMDIClient : HWND();
    }

    ui::BackgroundState Background() const override { return ui::ReportedBackground(ClientWindow()); }

    void PaintClient() override
    {
        if (HWND client = ClientWindow()) ::SendMessageA(client, WM_PAINT, 0, 0);
    }

    // The key goes to the focused window when it lies inside this frame, else to the frame.
    // Modifiers hold for this scope, and the application's PreTranslateMessage sees the key first,
    // as in a message loop; only an untranslated key is dispatched.
    void Key(int virtualKey, bool shift, bool control, bool alt) override
    {
        HWND target = ::GetFocus();
        bool inFrame = false;
        for (HWND at = target; at; at = ::GetParent(at))
            if (at == hwnd_) inFrame = true;
        if (!inFrame) target = hwnd_;
        layer::ScopedKeyModifiers modifiers(shift, control, alt);
        MSG msg;
        msg.hwnd = target;
        msg.message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
        msg.wParam = static_cast<WPARAM>(virtualKey);
        CWinApp* app = AfxGetApp();
        if (app && app->PreTranslateMessage(&msg)) return;
        ::DispatchMessageA(&msg);
    }

    // Refuses when the system menu greys Close, as a user could not close then; otherwise SC_CLOSE
    // goes to the window, whose own handling may still decline.
    bool Close(std::string& why) override
    {
        HMENU system = ::GetSystemMenu(hwnd_, FALSE);
        if (system && (::GetMenuState(system, SC_CLOSE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED))) {
            why = "the close box is greyed";
            return false;
        }
        ::SendMessageA(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }

    // Destroys the window without asking it.
    void ForceClose() override { ::DestroyWindow(hwnd_); }

private:
    CFrameWnd* Frame() const { return dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hwnd_)); }

    // The frame's bar of that class, among its child windows.
    template <class BarClass>
    BarClass* Bar() const
    {
        // The first child whose permanent object is a BarClass, or derives from it, is returned.
        for (HWND child : layer::ChildWindows(hwnd_))
            if (auto* bar = dynamic_cast<BarClass*>(CWnd::FromHandlePermanent(child))) return bar;
        return nullptr;
    }

    HWND hwnd_;
};

namespace layer::detail {

// One slot for the main frame's session, filled by LoadFrame and emptied by WindowProc at
// WM_NCDESTROY; the function-local static is initialised on first use.
ui::FrameSession*& MainFrameSession()
{
    static ui::FrameSession* session = nullptr;
    return session;
}

}  // namespace layer::detail

CRuntimeClass* CFrameWnd::GetThisClass()
{
    return layer::CreatableClass<CFrameWnd, CWnd>("CFrameWnd");
}

CRuntimeClass* CFrameWnd::GetRuntimeClass() const
{
    return GetThisClass();
}

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // The accelerator table loaded by LoadFrame belongs to the frame.
    if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
}

// Accepts the CREATESTRUCT as given; derived frames override this to adjust it or return FALSE to
// stop LoadFrame.
BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext*)
{
    // A frame that already has a window cannot be loaded again.
    if (m_hWnd) return FALSE;
    title_ = TitleOf(resourceId);
    // Checking FindMenuResource first means a frame without a menu resource gets no menu rather
    // than a failed load.
    HMENU menu = layer::FindMenuResource(resourceId) ? ::LoadMenuA(HINSTANCE(), resourceId) : HMENU();
    m_hMenuDefault = menu;
    // An accelerator table set before LoadFrame is kept.
    if (!m_hAccelTable) m_hAccelTable = ::LoadAcceleratorsA(HINSTANCE(), resourceId);
    CREATESTRUCT create;
    create.style = static_cast<LONG>(style);
    create.lpszName = title_;
    create.hMenu = menu;
    create.hwndParent = parent ? parent->m_hWnd : HWND();
    create.x = 0;
    create.y = 0;
    // Default size 1280 by 800 at the origin, unless PreCreateWindow changes it.
    create.cx = 1280;
    create.cy = 800;
    // A refusal destroys the unused menu and clears m_hMenuDefault; the accelerator table stays
    // for the destructor.
    if (!PreCreateWindow(create)) {
        if (menu) ::DestroyMenu(menu);
        m_hMenuDefault = HMENU();
        return FALSE;
    }
    if (!CreateFrameWindow(create, parent)) {
        // The object went with its window.
        if (menu) ::DestroyMenu(menu);
        return FALSE;
    }
    if (menu) ::SetMenu(m_hWnd, menu);
    ui::FrameSession*& main = layer::detail::MainFrameSession();
    // Only the first top-level frame becomes the host's session; child frames and later frames are
    // not reported. isMainSession_ marks the owner, so only it tears the session down.
    if (!(style & WS_CHILD) && !main) {
        main = new FrameSessionOfWnd(m_hWnd);
        isMainSession_ = true;
        ui::CurrentHost().FrameOpened(*main);
    }
    return TRUE;
}

bool CFrameWnd::CreateFrameWindow(CREATESTRUCT& create, CWnd* parent)
{
    layer::WindowRequest request;
    // The window is asked for under the runtime class's name, so a derived frame asks for its own.
    request.className = GetRuntimeClass()->m_lpszClassName;
    request.text = create.lpszName ? create.lpszName : "";
    request.style = static_cast<DWORD>(create.style);
    request.exStyle = create.dwExStyle;
    // An explicit parent wins over create.hwndParent.
    request.parent = parent ? parent->m_hWnd : create.hwndParent;
    // Origin plus size; the defaults give {0, 0, 1280, 800}.
    request.rect = {create.x, create.y, create.x + create.cx, create.y + create.cy};
    return static_cast<bool>(layer::CreateLayerWindow(request, this));
}

void CFrameWnd::OnUpdateFrameTitle(BOOL)
{
    // The window text changes only here; SetTitle alone only stores the title.
    if (m_hWnd) ::SetWindowTextA(m_hWnd, title_);
}

void CFrameWnd::RecalcLayout(BOOL) {}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

void CFrameWnd::SetTitle(LPCSTR title)
{
    title_ = title ? title : "";
}

CString CFrameWnd::GetTitle() const
{
    return title_;
}

// Only key-down messages go through the accelerator table; TRUE means a command was made and the
// key must not be dispatched.
BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (m_hAccelTable && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN))
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, msg) ? TRUE : FALSE;
    return FALSE;
}

void CFrameWnd::OnHelpFinder()
{
    if (CWinApp* app = AfxGetApp()) app->WinHelp(0, HELP_FINDER);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* update)
{
    // The frame's own handlers come first, then the application object's.
    if (CCmdTarget::OnCmdMsg(id, code, update)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app ? app->OnCmdMsg(id, code, update) : FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    // A menu or accelerator command that its update handler disables is
    // not carried out.
    if ((code == 0 || code == 1) && lParam == 0 && !CommandEnabled(id)) return TRUE;
    return OnCmdMsg(id, code, nullptr);
}

bool CFrameWnd::CommandEnabled(UINT id, int* check, bool* spoke)
{
    // Runs the command's update handler on a CCmdUI and reads what it did: check gets the check
    // state or -1 when unset, spoke whether Enable was called. A command no handler speaks for
    // counts as enabled.
    CCmdUI state;
    state.m_nID = id;
    state.m_pOther = this;
    OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state);
    if (check) *check = state.CheckChanged() ? state.Check() : -1;
    if (spoke) *spoke = state.EnableChanged();
    return !state.EnableChanged() || state.Enabled();
}

namespace {

void UpdateItems(CFrameWnd& frame, HMENU bar, HMENU menu, int depth)
{
    // Nesting deeper than 16 levels is not walked, bounding the recursion.
    if (depth > 16) return;
    for (const layer::MenuItemState& item : layer::MenuItems(menu)) {
        // A submenu's items are updated; the popup item itself is not.
        if (item.popup) {
            UpdateItems(frame, bar, item.popup, depth + 1);
            continue;
        }
        if ((item.flags & MF_SEPARATOR) || item.id == 0) continue;
        int check = -1;
        bool spoke = false;
        bool enabled = frame.CommandEnabled(item.id, &check, &spoke);
        // An item no handler enabled or disabled keeps its state.
        if (spoke) ::EnableMenuItem(menu, item.id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
        // The check mark changes only when a handler set it.
        if (check >= 0) ::CheckMenuItem(menu, item.id, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
    }
    (void)bar;
}

}  // namespace

void CFrameWnd::UpdateMenuStates()
{
    HMENU bar = ::GetMenu(m_hWnd);
    if (bar) UpdateItems(*this, bar, bar, 0);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // When the main window goes, the application forgets it and the message loop is told to quit;
    // the host learns that the frame closed and the session is freed before the message is passed
    // on to CWnd::WindowProc.
    if (message == WM_NCDESTROY) {
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
            app->m_pMainWnd = nullptr;
            ::PostQuitMessage(0);
        }
        ui::FrameSession*& main = layer::detail::MainFrameSession();
        if (isMainSession_ && main) {
            ui::CurrentHost().FrameClosed(*main);
            delete main;
            main = nullptr;
            isMainSession_ = false;
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameWnd::PostNcDestroy()
{
    // A frame deletes itself once its window is gone, so it must be allocated with new and not
    // used after its window is destroyed.
    delete this;
}
