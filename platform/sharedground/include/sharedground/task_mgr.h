// The task manager: every function of the main program is a task (group,
// task) with a row in the program's task tables; the manager makes a
// task's window and runs its command, finds the tasks that are open, and
// closes, saves and restores them.
//
// Rows (StTCB): kinds 0 and 1 open a window of the row's window class (an
// MDI child of the main frame's client, made with the row's resource id)
// and then run the row's command class; kind 2 only runs the command class,
// inside the CreateTask call. The flag is carried unchanged. A task table
// ends with a row of zeros; the array handed over has 200 table pointers
// indexed by group (null: no table).
// Tasks: a windowed task is open while its window lives (reference count
// 1); it ends when its window is destroyed. FindTask answers the first open
// task of the group, task and sub-number. A command-only task is never
// open: it ends when its command returns.
// Saved tasks: SaveTasks(0) keeps the open windowed tasks of the current
// user (in the saved settings, file type 3 "TASKLIST"); LoadTasks(0) opens
// them again, LoadTasks(1) none of them. Either opens the direct menu (0, 1)
// when the user's environment asks for it.
// Results: 0; -1003 for a task without a row; -1004 without a main frame
// for a windowed task; -1001 when the window or command object cannot be
// made; -1000 when the window cannot be made.
#pragma once

#include <cstdint>
#include <vector>

#include <mfc/frame.h>

struct StTCB {
    int32_t group;
    int32_t task;
    int32_t kind;  // 0, 1: a window task; 2: a command only
    CRuntimeClass* windowClass;
    int32_t resourceId;
    CRuntimeClass* commandClass;
    int32_t flag;
};

inline constexpr int kTaskGroupCount = 200;

class ClTaskMgr;

class ClTask {
public:
    int32_t GetGroup() const { return row_.group; }
    int32_t GetTaskNo() const { return row_.task; }
    int32_t GetSubNo() const { return sub_; }
    int32_t GetExtraNo() const { return extra_; }
    const StTCB& GetRow() const { return row_; }
    // The parameter block the task was created with (null when none).
    void* GetParam() const { return param_; }
    // 1 while the task's window lives.
    int32_t GetRefCnt() const { return refCount_; }
    // Brings the task's window to the front (it becomes the active child).
    int32_t ActivateView();
    CWnd* GetWnd() const { return window_; }

private:
    friend class ClTaskMgr;
    ClTask(const StTCB& row, void* param, int32_t sub, int32_t extra)
        : row_(row), param_(param), sub_(sub), extra_(extra)
    {
    }

    StTCB row_;
    void* param_;
    int32_t sub_;
    int32_t extra_;
    int32_t refCount_ = 0;
    CMDIChildWnd* window_ = nullptr;
};

// Every operation is static: ClTaskMgr::Inst()->CreateTask(...) and
// ClTaskMgr::CreateTask(...) are the same.
class ClTaskMgr {
public:
    static ClTaskMgr* Inst();
    static void Release();

    static int32_t SetTCBGrp(const StTCB* const* tables);
    // The row of a task, null when the tables have none.
    static const StTCB* FindRow(int32_t group, int32_t task);
    static ClTask* FindTask(int32_t group, int32_t task, int32_t sub);
    static int32_t CreateTask(int32_t group, int32_t task, void* param, int32_t sub, int32_t extra);
    // Closes every task's window; 0 when all closed, 1 when a task refused.
    static int32_t DeleteAllTasks(int32_t a, int32_t b, int32_t c);
    static int32_t SaveTasks(int32_t mode);
    static int32_t LoadTasks(int32_t mode);
    // The open tasks in the order they were made.
    static std::vector<ClTask*> OpenTasks();

    // Told by a task's window when it goes (ClBaseWnd).
    static void WindowGone(ClTask* task);
    // The exit task: the task the exit sequence opens last (the backup at
    // exit); recorded, and kept for the program's end (group -1: none).
    static int32_t SetExitTask(int32_t group, int32_t task, int32_t sub);
    static void GetExitTask(int32_t* group, int32_t* task, int32_t* sub);

private:
    ClTaskMgr() = default;
};
