// The task manager: rows, open tasks, their windows and commands, and the
// list of open tasks kept between runs.
#include <sharedground/base_wnd.h>
#include <sharedground/save_mgr.h>
#include <sharedground/task_mgr.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include <ledgerheart/sys_user.h>
#include <ledgerheart/user_records.h>
#include <mfc/app.h>
#include <noticedesk/msg_mgr.h>
#include <win32/call_record.h>

namespace {

// Status codes of the manager. CreateTask reports each failure through ClMsgMgr::SetLastError with
// one of these. DeleteAllTasks returns 1, which is outside this set, when a window stayed open.
constexpr int32_t kTaskOk = 0;
constexpr int32_t kTaskFailure = -1000;
constexpr int32_t kTaskNotCreated = -1001;
constexpr int32_t kTaskBadArgument = -1003;
constexpr int32_t kTaskNotReady = -1004;
// SaveTasks writes the open-task list under this key and type, and RestoreSavedTasks reads it
// back, so both sides must use the same pair.
constexpr const char* kSavedKey = "TASKLIST";
constexpr int32_t kSavedType = 3;

// Process-wide state. tables holds the per-group row tables given to SetTCBGrp, indexed by group.
// open owns every task that has a window, in the order they were made.
struct State {
    const StTCB* const* tables = nullptr;
    std::vector<std::unique_ptr<ClTask>> open;
};

State& TheState()
{
    // Made on first use and never freed in this file, so the state lasts as long as the process.
    static auto* state = new State();
    return *state;
}

std::string Numbers(int32_t a, int32_t b, int32_t c, int32_t d)
{
    return std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d);
}

// Compares pointers only. Callers use it after running window code, which may already have removed
// the task through WindowGone, so a raw ClTask* is only used while it is still listed.
bool IsOpen(const ClTask* task)
{
    for (const auto& open : TheState().open)
        if (open.get() == task) return true;
    return false;
}

// The saved list: a count, then group, task, sub-number and extra number
// of each task (32-bit values).
std::string Encode(const std::vector<std::array<int32_t, 4>>& tasks)
{
    // Two tasks give 4 + 16 * 2 = 36 bytes. The count sits at offset 0 and task i at 4 + 16 * i,
    // as four int32 values copied as raw bytes in host byte order.
    std::string bytes(4 + 16 * tasks.size(), '\0');
    int32_t count = static_cast<int32_t>(tasks.size());
    std::memcpy(bytes.data(), &count, 4);
    for (size_t i = 0; i < tasks.size(); ++i) std::memcpy(bytes.data() + 4 + 16 * i, tasks[i].data(), 16);
    return bytes;
}

}  // namespace

int32_t ClTask::ActivateView()
{
    layer::RecordCall("ClTask::ActivateView " + std::to_string(row_.group) + " " + std::to_string(row_.task));
    // Returns kTaskNotReady when there is no window or its HWND is not made yet. A minimized
    // window is restored before MDIActivate brings it to the front.
    if (!window_ || !window_->m_hWnd) return kTaskNotReady;
    if (window_->IsIconic()) window_->ShowWindow(SW_RESTORE);
    window_->MDIActivate();
    return kTaskOk;
}

ClTaskMgr* ClTaskMgr::Inst()
{
    static ClTaskMgr manager;
    return &manager;
}

void ClTaskMgr::Release()
{
    layer::RecordCall("ClTaskMgr::Release");
}

int32_t ClTaskMgr::SetTCBGrp(const StTCB* const* tables)
{
    layer::RecordCall("ClTaskMgr::SetTCBGrp");
    // The pointer is stored even when it is null, which leaves FindRow finding nothing. The caller
    // must keep the tables alive.
    TheState().tables = tables;
    return tables ? kTaskOk : kTaskBadArgument;
}

const StTCB* ClTaskMgr::FindRow(int32_t group, int32_t task)
{
    const StTCB* const* tables = TheState().tables;
    // The group must be in 0..kTaskGroupCount-1 and have a table. Each table must end with a row
    // whose group, task and kind are all 0, as kGroup1 in the tests ends with {}.
    if (!tables || group < 0 || group >= kTaskGroupCount || !tables[group]) return nullptr;
    // Linear scan in which the first row with this task number wins. The group field of a row is
    // not compared.
    for (const StTCB* row = tables[group]; row->group != 0 || row->task != 0 || row->kind != 0; ++row)
        if (row->task == task) return row;
    return nullptr;
}

ClTask* ClTaskMgr::FindTask(int32_t group, int32_t task, int32_t sub)
{
    // Matches group, task and sub-number, and skips tasks whose refCount_ is 0. For example, a
    // saved (1, 178, 0) is found only if that task is open with sub 0.
    for (const auto& open : TheState().open)
        if (open->GetGroup() == group && open->GetTaskNo() == task && open->GetSubNo() == sub &&
            open->refCount_ > 0)
            return open.get();
    return nullptr;
}

int32_t ClTaskMgr::CreateTask(int32_t group, int32_t task, void* param, int32_t sub, int32_t extra)
{
    layer::RecordCall("ClTaskMgr::CreateTask " + Numbers(group, task, sub, extra));
    const StTCB* row = FindRow(group, task);
    if (!row) return ClMsgMgr::SetLastError(kTaskBadArgument, "TaskMgr", __LINE__);

    // Kind 2 runs a command without a window. The task lives only for this call, is never put in
    // the open list, and Execute's result is returned as is.
    if (row->kind == 2) {
        std::unique_ptr<ClTask> running(new ClTask(*row, param, sub, extra));
        CObject* made = row->commandClass ? row->commandClass->CreateObject() : nullptr;
        // The cast gives null when the object made is not a ClBaseProc. unique_ptr did not take it
        // then, so it is deleted by hand.
        std::unique_ptr<ClBaseProc> command(dynamic_cast<ClBaseProc*>(made));
        if (!command) {
            delete made;
            return ClMsgMgr::SetLastError(kTaskNotCreated, "TaskMgr", __LINE__);
        }
        command->AttachTask(running.get());
        return command->Execute();
    }

    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    // A child window needs the main MDI frame with its client area already made.
    if (!frame || !frame->m_hWndMDIClient) return ClMsgMgr::SetLastError(kTaskNotReady, "TaskMgr", __LINE__);
    CObject* made = row->windowClass ? row->windowClass->CreateObject() : nullptr;
    auto* window = dynamic_cast<CMDIChildWnd*>(made);
    if (!window) {
        delete made;
        return ClMsgMgr::SetLastError(kTaskNotCreated, "TaskMgr", __LINE__);
    }
    ClTask* opened = new ClTask(*row, param, sub, extra);
    // The task is listed before LoadFrame so that the window's creation code can reach it, or end
    // it through WindowGone.
    TheState().open.emplace_back(opened);
    opened->window_ = window;
    // FindTask sees the task only while refCount_ is above 0.
    opened->refCount_ = 1;
    // A window not derived from ClBaseWnd gets no task attached.
    if (auto* base = dynamic_cast<ClBaseWnd*>(window)) base->AttachTask(opened);
    // A window that cannot be made is gone, and its task with it.
    if (!window->LoadFrame(static_cast<UINT>(row->resourceId), WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                           frame)) {
        // The task is removed only if the window's own code has not already ended it during the
        // failed creation.
        if (IsOpen(opened)) WindowGone(opened);
        return ClMsgMgr::SetLastError(kTaskFailure, "TaskMgr", __LINE__);
    }
    CObject* madeCommand = row->commandClass ? row->commandClass->CreateObject() : nullptr;
    std::unique_ptr<ClBaseProc> command(dynamic_cast<ClBaseProc*>(madeCommand));
    // The window stays open when the command cannot be made, although the call still returns an
    // error.
    if (!command) {
        delete madeCommand;
        return ClMsgMgr::SetLastError(kTaskNotCreated, "TaskMgr", __LINE__);
    }
    // The window may have ended its task already (a window that closes
    // itself as it is made).
    command->AttachTask(IsOpen(opened) ? opened : nullptr);
    // Unlike the kind 2 path, Execute's result is ignored: success is returned once the window
    // exists.
    command->Execute();
    return kTaskOk;
}

int32_t ClTaskMgr::DeleteAllTasks(int32_t a, int32_t b, int32_t c)
{
    // a, b and c are only recorded. Each open task's window gets WM_CLOSE in turn, and a task
    // still listed afterwards makes the result 1.
    layer::RecordCall("ClTaskMgr::DeleteAllTasks " + std::to_string(a) + " " + std::to_string(b) + " " +
                      std::to_string(c));
    bool refused = false;
    // The loop walks a snapshot, because closing a window erases entries from the open list
    // itself.
    for (ClTask* task : OpenTasks()) {
        // Checked again because closing an earlier window may already have removed this task.
        if (!IsOpen(task) || !task->window_) continue;
        task->window_->SendMessage(WM_CLOSE);
        if (IsOpen(task)) refused = true;
    }
    return refused ? 1 : kTaskOk;
}

std::vector<ClTask*> ClTaskMgr::OpenTasks()
{
    std::vector<ClTask*> tasks;
    // The pointers stay valid only until WindowGone removes their task.
    for (const auto& open : TheState().open) tasks.push_back(open.get());
    return tasks;
}

void ClTaskMgr::WindowGone(ClTask* task)
{
    auto& open = TheState().open;
    // Erasing the entry destroys the ClTask, so the caller's pointer dangles afterwards. A pointer
    // not in the list is ignored, so calling twice does nothing more.
    auto found = std::find_if(open.begin(), open.end(), [task](const auto& p) { return p.get() == task; });
    if (found == open.end()) return;
    (*found)->refCount_ = 0;
    (*found)->window_ = nullptr;
    open.erase(found);
}

int32_t ClTaskMgr::SaveTasks(int32_t mode)
{
    layer::RecordCall("ClTaskMgr::SaveTasks " + std::to_string(mode));
    std::vector<std::array<int32_t, 4>> tasks;
    // Mode 0 saves every open task. Any other mode saves an empty list, 4 bytes with count 0, so
    // the next restore opens nothing.
    if (mode == 0)
        for (ClTask* task : OpenTasks())
            tasks.push_back({task->GetGroup(), task->GetTaskNo(), task->GetSubNo(), task->GetExtraNo()});
    std::string bytes = Encode(tasks);
    return ClSaveMgr::SetSaveData(kSavedType, kSavedKey, bytes.data(), static_cast<int32_t>(bytes.size()));
}

namespace {

// The tasks saved at the last exit, opened again (those not open yet).
void RestoreSavedTasks()
{
    int32_t size = 0;
    int32_t count = 0;
    // Asked once for the size, then read whole.
    ClSaveMgr::GetSaveData(kSavedType, kSavedKey, &count, 0, &size);
    // The size must be the 4-byte count plus whole 16-byte records: 36 passes and 30 fails.
    // Missing data leaves size 0 and returns.
    if (size < 4 || (size - 4) % 16 != 0) return;
    std::string bytes(static_cast<size_t>(size), '\0');
    if (ClSaveMgr::GetSaveData(kSavedType, kSavedKey, bytes.data(), size, nullptr) != kTaskOk) return;
    std::memcpy(&count, bytes.data(), 4);
    // The count stored in the bytes must agree with the size, so 36 bytes need a count of 2.
    if (count < 0 || count != (size - 4) / 16) return;
    for (int32_t i = 0; i < count; ++i) {
        int32_t values[4];
        std::memcpy(values, bytes.data() + 4 + 16 * i, 16);
        // A task already open with the same group, task and sub is not opened twice. A row no
        // longer in the tables just fails inside CreateTask.
        if (!ClTaskMgr::FindTask(values[0], values[1], values[2]))
            ClTaskMgr::CreateTask(values[0], values[1], nullptr, values[2], values[3]);
    }
}

// The direct menu, task (0, 1), opens at start when the user's environment
// asks for it.
void OpenDirectMenuBySetting()
{
    StRYKINFO environment{};
    ClSysUser user;
    // Any nonzero result from GetUserEnv is taken as failure, and nothing opens.
    if (user.GetUserEnv(&environment) != 0 || environment.ShowDirectMenu == 0) return;
    if (!ClTaskMgr::FindTask(0, 1, 0)) ClTaskMgr::CreateTask(0, 1, nullptr, 0, 0);
}

}  // namespace

int32_t ClTaskMgr::LoadTasks(int32_t mode)
{
    layer::RecordCall("ClTaskMgr::LoadTasks " + std::to_string(mode));
    // The restore runs first, so a direct menu reopened with sub 0 is found and not opened a
    // second time.
    if (mode == 0) RestoreSavedTasks();
    OpenDirectMenuBySetting();
    return kTaskOk;
}
