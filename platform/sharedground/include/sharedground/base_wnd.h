// The window and command bases of the in-house screens: every task window
// is a ClBaseWnd (an MDI child that knows its task), every command a
// ClBaseProc whose Execute runs it.
#pragma once

#include <cstdint>

#include <mfc/frame.h>
#include <sharedground/task_mgr.h>

class ClBaseWnd : public CMDIChildWnd {
public:
    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;

    // The window was reached again through its task (a command of the
    // direct menu); the base does nothing.
    virtual void SetTransitioned(int32_t transitioned);
    // Set by the task manager before the window is made.
    void AttachTask(ClTask* task) { task_ = task; }
    ClTask* GetTask() const { return task_; }

protected:
    // The task ends with its window.
    void OnDestroy() override;

private:
    ClTask* task_ = nullptr;
};

// The base of the windows that observe changes (the direct menu's). Its
// creation asks the subclass for its window status (GetWndStatus), which
// every subclass answers; the answer is recorded
// ("ClType0Wnd::GetWndStatus N") and kept, and nothing else depends on it.
class ClType0Wnd : public ClBaseWnd {
public:
    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;
    void SetTransitioned(int32_t transitioned) override;
    int OnCreate(LPCREATESTRUCT create) override;

    virtual int32_t GetWndStatus() = 0;
    // The answer GetWndStatus gave at creation; 0 before.
    int32_t WndStatus() const { return wndStatus_; }

private:
    int32_t wndStatus_ = 0;
};

// The base of the windows of a single dialog view (the version window's).
class ClType1Wnd : public ClBaseWnd {
public:
    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;
    void OnClose() override;
    void OnDestroy() override;
};

class ClBaseProc : public CObject {
public:
    static CRuntimeClass* GetThisClass();
    CRuntimeClass* GetRuntimeClass() const override;

    // 0 when the command did its work; the base does nothing.
    virtual int32_t Execute();
    // Set by the task manager before Execute: the task the command runs
    // for (a command-only task has no window).
    void AttachTask(ClTask* task) { task_ = task; }
    ClTask* GetTask() const { return task_; }

private:
    ClTask* task_ = nullptr;
};
