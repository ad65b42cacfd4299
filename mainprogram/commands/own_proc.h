// The shape every command class of the main program shares: a dynamically
// creatable ClBaseProc whose run-time record carries the class's own name.
#pragma once

#include <mfc/app.h>
#include <mfc/runtime_class.h>
#include <mfc/wnd.h>
#include <sharedground/base_wnd.h>

// `Self` names itself with a static `kClassName`.
template <class Self>
class OwnProc : public ClBaseProc {
public:
    static CRuntimeClass* GetThisClass() { return layer::CreatableClass<Self, ClBaseProc>(Self::kClassName); }
    CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }
};

// The owner of every message a command shows: the main window, or none
// while there is none.
inline HWND CommandOwner()
{
    CWnd* main = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    return main ? main->m_hWnd : HWND();
}
