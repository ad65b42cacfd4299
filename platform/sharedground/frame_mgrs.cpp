// Command states of the bars, and the recorded direct-menu manager.
#include <sharedground/frame_mgrs.h>

#include <map>
#include <string>
#include <utility>

#include <mfc/bars.h>
#include <win32/call_record.h>

namespace {

// States keyed by (group, task); allocated once and never deleted, so no destructor runs for it at
// exit.
std::map<std::pair<int32_t, int32_t>, int32_t>& States()
{
    static auto* states = new std::map<std::pair<int32_t, int32_t>, int32_t>();
    return *states;
}

// Answered for a pair never set, as the header's "leave the item as it is".
constexpr int32_t kLeave = 3;

CToolBar*& AttachedToolBar()
{
    static CToolBar* toolbar = nullptr;
    return toolbar;
}

// Every direct-menu call goes through here: it records the call text and answers 0.
int32_t Recorded(const std::string& call)
{
    layer::RecordCall(call);
    return 0;
}

}  // namespace

ClToolBarMgr* ClToolBarMgr::Inst()
{
    static ClToolBarMgr manager;
    return &manager;
}

// Only recorded: the states and the attached toolbar stay as they are.
void ClToolBarMgr::Release()
{
    layer::RecordCall("ClToolBarMgr::Release");
}

int32_t ClToolBarMgr::GetState(int32_t group, int32_t task)
{
    auto found = States().find({group, task});
    // For example GetState(1, 5) before any SetState(1, 5, …) answers 3.
    return found == States().end() ? kLeave : found->second;
}

int32_t ClToolBarMgr::SetState(int32_t group, int32_t task, int32_t state)
{
    // A later state for the same pair replaces the earlier one.
    States()[{group, task}] = state;
    CToolBar* toolbar = AttachedToolBar();
    // The buttons are refreshed only while an attached toolbar has a window; otherwise the state
    // is only stored.
    if (toolbar != nullptr && toolbar->GetSafeHwnd() != nullptr) toolbar->UpdateButtonStates();
    return 0;
}

void ClToolBarMgr::ClearStates()
{
    States().clear();
}

// The pointer is kept, not owned.
void ClToolBarMgr::Attach(CToolBar* toolbar)
{
    AttachedToolBar() = toolbar;
}

CToolBar* ClToolBarMgr::GetToolBar()
{
    return AttachedToolBar();
}

ClDMenuMgr* ClDMenuMgr::Inst()
{
    static ClDMenuMgr manager;
    return &manager;
}

void ClDMenuMgr::Release()
{
    layer::RecordCall("ClDMenuMgr::Release");
}

int32_t ClDMenuMgr::DispSNaviDlg(int32_t number)
{
    // DispSNaviDlg(1005) records "ClDMenuMgr::DispSNaviDlg 1005" and answers 0.
    return Recorded("ClDMenuMgr::DispSNaviDlg " + std::to_string(number));
}

int32_t ClDMenuMgr::Initiate()
{
    return Recorded("ClDMenuMgr::Initiate");
}

int32_t ClDMenuMgr::Terminate()
{
    return Recorded("ClDMenuMgr::Terminate");
}

int32_t ClDMenuMgr::Load_DirectMenuDLL()
{
    return Recorded("ClDMenuMgr::Load_DirectMenuDLL");
}

int32_t ClDMenuMgr::SetDMenu_ClearAlarmDate(int32_t flag)
{
    return Recorded("ClDMenuMgr::SetDMenu_ClearAlarmDate " + std::to_string(flag));
}

int32_t ClDMenuMgr::OutputDxToolStatesLog()
{
    return Recorded("ClDMenuMgr::OutputDxToolStatesLog");
}
