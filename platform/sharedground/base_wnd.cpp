// The window and command bases of the in-house screens.
#include <sharedground/base_wnd.h>

#include <win32/call_record.h>

CRuntimeClass* ClBaseWnd::GetThisClass()
{
    // Each class builds its runtime class from its name and base here, and GetRuntimeClass returns
    // the same object.
    return layer::CreatableClass<ClBaseWnd, CMDIChildWnd>("ClBaseWnd");
}

CRuntimeClass* ClBaseWnd::GetRuntimeClass() const
{
    return GetThisClass();
}

// The base ignores the flag; ClType0Wnd records it.
void ClBaseWnd::SetTransitioned(int32_t) {}

void ClBaseWnd::OnDestroy()
{
    // The task is reported gone once and then cleared, so a repeated OnDestroy reports nothing.
    if (task_) {
        ClTaskMgr::WindowGone(task_);
        task_ = nullptr;
    }
    // Base destruction runs only after the task manager has been told.
    CMDIChildWnd::OnDestroy();
}

CRuntimeClass* ClType0Wnd::GetThisClass()
{
    return layer::RuntimeClassOf<ClType0Wnd, ClBaseWnd>("ClType0Wnd");
}

CRuntimeClass* ClType0Wnd::GetRuntimeClass() const
{
    return GetThisClass();
}

void ClType0Wnd::SetTransitioned(int32_t transitioned)
{
    layer::RecordCall("ClType0Wnd::SetTransitioned " + std::to_string(transitioned));
}

int ClType0Wnd::OnCreate(LPCREATESTRUCT create)
{
    // If base creation fails, -1 is passed on without reading the status.
    if (ClBaseWnd::OnCreate(create) == -1) return -1;
    wndStatus_ = GetWndStatus();
    // The status read at creation is kept in wndStatus_ and also written to the record.
    layer::RecordCall("ClType0Wnd::GetWndStatus " + std::to_string(wndStatus_));
    return 0;
}

CRuntimeClass* ClType1Wnd::GetThisClass()
{
    return layer::CreatableClass<ClType1Wnd, ClBaseWnd>("ClType1Wnd");
}

CRuntimeClass* ClType1Wnd::GetRuntimeClass() const
{
    return GetThisClass();
}

void ClType1Wnd::OnClose()
{
    // Destroys the window directly, which reaches OnDestroy and so the task report.
    DestroyWindow();
}

void ClType1Wnd::OnDestroy()
{
    ClBaseWnd::OnDestroy();
}

CRuntimeClass* ClBaseProc::GetThisClass()
{
    return layer::CreatableClass<ClBaseProc, CObject>("ClBaseProc");
}

CRuntimeClass* ClBaseProc::GetRuntimeClass() const
{
    return GetThisClass();
}

int32_t ClBaseProc::Execute()
{
    // Does nothing, so every command reports success.
    return 0;
}
