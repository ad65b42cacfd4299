// The direct menu's view: the panel's life and its clicks.
#include "d010_view.h"

#include <folderwarden/log_mgr.h>
#include <mfc/app.h>
#include <mfc/resources.h>
#include <sharedground/cmd_id_mgr.h>
#include <sharedground/frame_mgrs.h>

namespace {

// The exit task: its button closes the program rather than naming a command.
constexpr int32_t kExitGroup = 1;
// The panel reports a button as group * 1000 + task, so 1024 is the exit button and 1023 is this
// menu's own task.
constexpr int32_t kExitTask = 24;
constexpr int32_t kDirectMenuTask = 23;
// The panel's code of a click that goes to the operation log.
constexpr WPARAM kLoggedButton = 1215;

// A blank 600 x 360 child template with no controls; the panel is placed on it later by
// OnInitialUpdate.
const layer::DialogResource kDirectMenuDialog[] = {
    {IDD_DIRECT_MENU, "", WS_CHILD, "ＭＳ Ｐゴシック", 9, 0, 0, 600, 360, {}},
};

struct DirectMenuTemplate {
    DirectMenuTemplate() { layer::RegisterDialogTable(kDirectMenuDialog); }
    ~DirectMenuTemplate() { layer::UnregisterDialogTable(kDirectMenuDialog); }
};

// This static object registers the template when the program starts and unregisters it at exit, so
// CreateFromTemplate can find dialog 102 while the program runs.
const DirectMenuTemplate kDirectMenuTemplate;

}  // namespace

ClD010View::ClD010View(CWnd* parent) : CDialog(IDD_DIRECT_MENU, parent), parent_(parent)
{
    MapMessage(WM_SIZE, [this](WPARAM, LPARAM l) { return OnSize(l); });
    MapMessage(UM_DMBUTTONCLICKED, [this](WPARAM w, LPARAM l) { return OnDMBtnClicked(w, l); });
    MapMessage(UM_DRAGSIZE, [this](WPARAM w, LPARAM l) { return OnDragSize(w, l); });
    MapMessage(UM_DMBUTTONLOG, [this](WPARAM w, LPARAM l) { return OnDMBtnClickedLog(w, l); });
}

BOOL ClD010View::Create()
{
    // Refuses a second creation and a view that has no parent.
    if (m_hWnd || !parent_) return FALSE;
    return CreateFromTemplate(IDD_DIRECT_MENU, parent_->m_hWnd, true);
}

void ClD010View::OnInitialUpdate()
{
    CRect client;
    GetClientRect(&client);
    // Terminate runs before Initiate, so the manager is started afresh each time a view opens.
    ClDMenuMgr::Terminate();
    ClDMenuMgr::Initiate();
    ClDMenuMgr::Load_DirectMenuDLL();
    ClDMenuMgr::InitiateDMenu(this, &client, 2);
    ClDMenuMgr::SetDMenu_ReArrangeFocusType(1);
    ClDMenuMgr::SetDMenuHandle(m_hWnd);
    // State 1 marks task (1, 23) while the view lives; OnDestroy sets it back to 3.
    ClToolBarMgr::SetState(kExitGroup, kDirectMenuTask, 1);
}

void ClD010View::OnDestroy()
{
    // The base runs first; only then is the panel's DLL freed and the stored handle cleared.
    CDialog::OnDestroy();
    ClDMenuMgr::Free_DirectMenuDLL();
    ClDMenuMgr::SetDMenuHandle(HWND());
    ClToolBarMgr::SetState(kExitGroup, kDirectMenuTask, 3);
}

LRESULT ClD010View::OnSize(LPARAM size)
{
    // Default lets the view resize first; the panel is then moved without repainting and
    // invalidated once, so it is redrawn a single time.
    LRESULT result = Default();
    if (CWnd* panel = GetWindow(GW_CHILD)) {
        panel->MoveWindow(0, 0, LOWORD(size), HIWORD(size), FALSE);
        panel->Invalidate();
    }
    return result;
}

LRESULT ClD010View::OnDMBtnClicked(WPARAM wParam, LPARAM)
{
    // Example: LOWORD 2005 gives group 2 and task 5, which go with HIWORD to TaskToCmd; a command
    // of 0 posts nothing. Posting lets the panel's click finish before the command runs.
    const int32_t number = LOWORD(wParam);
    const int32_t group = number / 1000;
    const int32_t task = number % 1000;
    CWnd* main = AfxGetMainWnd();
    if (!main) return 0;
    if (group == kExitGroup && task == kExitTask) {
        main->PostMessage(WM_CLOSE);
        return 0;
    }
    const uint32_t command = ClCmdIDMgr::TaskToCmd(group, task, 0, HIWORD(wParam));
    if (command != 0) main->PostMessage(WM_COMMAND, command, 0);
    return 0;
}

LRESULT ClD010View::OnDragSize(WPARAM wParam, LPARAM lParam)
{
    // The panel's minimum size goes to the parent, which keeps it as its minimum tracking size.
    if (CWnd* parent = GetParent()) parent->SendMessage(UM_DRAGSIZE, wParam, lParam);
    return 0;
}

LRESULT ClD010View::OnDMBtnClickedLog(WPARAM wParam, LPARAM)
{
    // Only code 1215 is logged; every other code is ignored and answers 0.
    if (wParam == kLoggedButton) ClOperationLogMgr::OutputLog(2, "操作ナビ", -1, nullptr);
    return 0;
}
