// CWnd's core: permanent and temporary window objects, message dispatch to
// mapped and virtual handlers, and the pre-translation walk.
#include <mfc/app.h>
#include <mfc/controls.h>
#include <mfc/ddx.h>
#include <mfc/wnd.h>

#include <memory>
#include <unordered_map>

namespace {

// Codes 0 (button or menu) and 1 (accelerator) both count as a command.
constexpr UINT AnyCommandCode = 0xFFFFFFFFu;

// Never destroyed: window objects may be destroyed while the program's other
// static objects go away.
std::unordered_map<uint32_t, CWnd*>& Permanent()
{
    // Maps window handles to CWnd objects. The permanent map holds objects attached or created for
    // a window, and FromHandle makes temporary wrappers for any other handle. Messages enter
    // through HandleMessage, which records the current message for Default and calls WindowProc.
    // WindowProc tries the handlers mapped with MapMessage newest first, then the virtual
    // handlers, and otherwise passes to DefWindowProc. Commands reach OnCmdMsg, which also
    // searches newest first, so a later MapCommand for an id overrides an earlier one.
    // WM_NCDESTROY detaches the object from its window.
    static auto* map = new std::unordered_map<uint32_t, CWnd*>();
    return *map;
}

std::unordered_map<uint32_t, std::unique_ptr<CWnd>>& Temporary()
{
    // Keyed by handle value and owning its wrapper objects; FromHandle reuses an entry when asked
    // again for the same handle.
    static auto* map = new std::unordered_map<uint32_t, std::unique_ptr<CWnd>>();
    return *map;
}

// A temporary object of the window's own class, so that a cast of
// GetDlgItem's answer to CEdit* and the like names what the window is.
std::unique_ptr<CWnd> MakeTemporary(HWND hwnd)
{
    // The layer's class name picks the wrapper type; any class not listed gets a plain CWnd.
    std::string className = layer::WindowClass(hwnd);
    std::unique_ptr<CWnd> object;
    if (className == WC_EDIT)
        object = std::make_unique<CEdit>();
    else if (className == WC_BUTTON)
        object = std::make_unique<CButton>();
    else if (className == WC_STATIC)
        object = std::make_unique<CStatic>();
    else if (className == PROGRESS_CLASS)
        object = std::make_unique<CProgressCtrl>();
    else if (className == WC_LISTVIEW)
        object = std::make_unique<CListCtrl>();
    else if (className == TOOLTIPS_CLASS)
        object = std::make_unique<CToolTipCtrl>();
    else
        object = std::make_unique<CWnd>();
    object->m_hWnd = hwnd;
    return object;
}

}  // namespace

CWnd::~CWnd()
{
    *alive_ = false;
    // Only the permanent owner destroys the window; a temporary wrapper or an unrelated object
    // leaves it alone.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
    // DestroyWindow normally detaches through WM_NCDESTROY; this check detaches if the handle
    // still maps here afterwards.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    auto found = Permanent().find(hwnd.value);
    return found == Permanent().end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd) return nullptr;
    // A permanent object wins over any temporary wrapper for the same handle.
    if (CWnd* permanent = FromHandlePermanent(hwnd)) return permanent;
    auto& temporary = Temporary();
    auto found = temporary.find(hwnd.value);
    if (found != temporary.end()) return found->second.get();
    return temporary.emplace(hwnd.value, MakeTemporary(hwnd)).first->second.get();
}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    // Walks from the target up through its parents, stopping after the first window that consumes
    // the message, after stop has had its turn, or at a window that is not the layer's own. For
    // example, F12 sent to a page's edit reaches the page and then the sheet.
    for (HWND hwnd = msg->hwnd; hwnd && layer::IsOwnWindow(hwnd); hwnd = ::GetParent(hwnd)) {
        if (CWnd* window = FromHandlePermanent(hwnd); window && window->PreTranslateMessage(msg)) return TRUE;
        if (hwnd == stop) break;
    }
    return FALSE;
}

BOOL CWnd::Attach(HWND hwnd)
{
    // Fails if this object already has a window, if the handle is null, or if another object owns
    // the handle.
    if (m_hWnd || !hwnd || FromHandlePermanent(hwnd)) return FALSE;
    m_hWnd = hwnd;
    Permanent()[hwnd.value] = this;
    layer::SetWindowHandler(hwnd, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (!hwnd) return hwnd;
    // The mapping and the layer handler are cleared only where they still point at this object.
    if (FromHandlePermanent(hwnd) == this) {
        Permanent().erase(hwnd.value);
        if (layer::GetWindowHandler(hwnd) == this) layer::SetWindowHandler(hwnd, nullptr);
    }
    m_hWnd = HWND();
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    return layer::IsOwnWindow(hwnd) ? Attach(hwnd) : FALSE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (m_hWnd) return FALSE;
    layer::WindowRequest request;
    request.className = className ? className : "";
    request.text = windowName ? windowName : "";
    request.style = style;
    request.id = static_cast<int>(id);
    request.parent = parent ? parent->m_hWnd : HWND();
    request.rect = rect;
    // m_hWnd is set by the first message the new window sends through HandleMessage, so success is
    // read from it afterwards.
    layer::CreateLayerWindow(request, this);
    return m_hWnd ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

LRESULT CWnd::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The first message of a window made for this object names the window.
    if (!m_hWnd) {
        m_hWnd = hwnd;
        Permanent()[hwnd.value] = this;
    }
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // Nested messages sent by a handler push onto this stack, and Default answers the innermost
    // one.
    current_.push_back(msg);
    std::shared_ptr<bool> alive = alive_;
    LRESULT result = WindowProc(message, wParam, lParam);
    // The object was deleted inside the handler, so no member may be touched.
    if (!*alive) return result;
    current_.pop_back();
    if (message == WM_NCDESTROY) {
        // The window is gone: the application no longer has it for its
        // main window, and the object may delete itself now.
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
        Detach();
        // Runs after Detach, so an object deleted here leaves no map entry behind.
        PostNcDestroy();
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result)) return result;
    return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // A mapped message hides the virtual handler below; mapping WM_CLOSE, for instance, means
    // OnClose is not called.
    for (auto it = messages_.rbegin(); it != messages_.rend(); ++it) {
        if (it->message != message) continue;
        *result = it->handler(wParam, lParam);
        return TRUE;
    }
    switch (message) {
        case WM_COMMAND:
            *result = 0;
            // FALSE from OnCommand sends the message on to DefWindowProc through WindowProc.
            return OnCommand(wParam, lParam);
        case WM_NOTIFY:
            *result = 0;
            return OnNotify(wParam, lParam, result);
        case WM_CREATE:
            *result = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
            return TRUE;
        case WM_DESTROY:
            OnDestroy();
            *result = 0;
            return TRUE;
        case WM_CLOSE:
            OnClose();
            *result = 0;
            return TRUE;
        default:
            return FALSE;
    }
}

LRESULT CWnd::Default()
{
    // Called outside any message, it does nothing and gives 0.
    if (current_.empty()) return 0;
    const MSG& msg = current_.back();
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_hWnd ? ::DefWindowProcA(m_hWnd, message, wParam, lParam) : 0;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    // The id is in the low word and the code in the high word; accelerators arrive with code 1.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr);
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, CCmdUI* update)
{
    if (code == CN_UPDATE_COMMAND_UI) {
        // Update requests need a CCmdUI; a range entry answers any id from first to last
        // inclusive.
        if (!update) return FALSE;
        for (auto it = updates_.rbegin(); it != updates_.rend(); ++it) {
            if (id < it->first || id > it->last) continue;
            it->handler(update);
            return TRUE;
        }
        return FALSE;
    }
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
        UINT wanted = it->code;
        // A MapCommand entry matches codes 0 and 1 only. Any other notification code needs a
        // MapControl entry with that exact code.
        bool codeMatches =
            wanted == AnyCommandCode ? (code == 0 || code == 1) : static_cast<int>(wanted) == code;
        if (!codeMatches || id < it->first || id > it->last) continue;
        it->handler(id);
        return TRUE;
    }
    return FALSE;
}

void CCmdTarget::MapCommandCode(UINT code, UINT firstId, UINT lastId, std::function<void(UINT)> handler)
{
    commands_.push_back({code, firstId, lastId, std::move(handler)});
}

void CCmdTarget::MapUpdateCommandUI(UINT id, std::function<void(CCmdUI*)> handler)
{
    updates_.push_back({id, id, std::move(handler)});
}

void CCmdTarget::MapUpdateCommandUIRange(UINT firstId, UINT lastId, std::function<void(CCmdUI*)> handler)
{
    updates_.push_back({firstId, lastId, std::move(handler)});
}

void CCmdUI::Enable(BOOL on)
{
    // Records that a handler set the state, separately from the value itself.
    enableChanged_ = true;
    enabled_ = on != FALSE;
}

void CCmdUI::SetCheck(int check)
{
    checkChanged_ = true;
    check_ = check;
}

void CCmdUI::SetText(LPCSTR) {}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header) return FALSE;
    for (auto it = notifications_.rbegin(); it != notifications_.rend(); ++it) {
        // Both the code and the sender's id must match, and the newest entry is tried first.
        if (it->code != header->code || it->id != header->idFrom) continue;
        it->handler(reinterpret_cast<NMHDR*>(lParam), result);
        return TRUE;
    }
    return FALSE;
}

int CWnd::OnCreate(LPCREATESTRUCT)
{
    return static_cast<int>(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnClose()
{
    Default();
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    // A DDX failure stops the exchange at that control and is reported as FALSE.
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CDataExchange::Failure&) {
        return FALSE;
    }
    return TRUE;
}

void CCmdTarget::MapCommand(UINT id, std::function<void()> handler)
{
    // The id is dropped because the entry covers just this one id.
    MapCommandCode(AnyCommandCode, id, id, [handler = std::move(handler)](UINT) { handler(); });
}

void CCmdTarget::MapCommandRange(UINT firstId, UINT lastId, std::function<void(UINT)> handler)
{
    MapCommandCode(AnyCommandCode, firstId, lastId, std::move(handler));
}

void CWnd::MapControl(UINT code, UINT id, std::function<void()> handler)
{
    // Unlike MapCommand, the entry matches only this notification code.
    MapCommandCode(code, id, id, [handler = std::move(handler)](UINT) { handler(); });
}

void CWnd::MapNotify(UINT code, UINT id, std::function<void(NMHDR*, LRESULT*)> handler)
{
    notifications_.push_back({code, id, std::move(handler)});
}

void CWnd::MapMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler)
{
    messages_.push_back({message, std::move(handler)});
}
