// The parallel-link switch command.
#include "q010_proc.h"

#include <mfc/app.h>

#include "parallel_link_dlg.h"

CRuntimeClass* ClQ010Proc::GetThisClass()
{
    return layer::CreatableClass<ClQ010Proc, ClBaseProc>("ClQ010Proc");
}

CRuntimeClass* ClQ010Proc::GetRuntimeClass() const
{
    return GetThisClass();
}

int32_t ClQ010Proc::Execute()
{
    // The dialog lives on the stack for the modal run only; flag 1 has its closing written to the
    // operation log.
    ClParallelLinkDlg dialog(AfxGetMainWnd(), 1);
    dialog.DoModal();
    return 0;
}
