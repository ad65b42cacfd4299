// Arranging the main window's MDI children and closing every task.
#include "window_commands.h"

#include <mfc/app.h>
#include <mfc/wnd.h>
#include <sharedground/task_mgr.h>
#include <win32/mdi.h>
#include <win32/window.h>

namespace {

// With no main window a null HWND is returned and handed on to the arrange calls.
HWND MdiClient()
{
    CWnd* main = AfxGetMainWnd();
    return main ? GetWindow(main->m_hWnd, GW_CHILD) : HWND();
}

}  // namespace

int32_t ClW010Proc::Execute()
{
    // The arrange calls' answers are ignored.
    CascadeWindows(MdiClient(), 0, nullptr, 0, nullptr);
    return 0;
}

int32_t ClW020Proc::Execute()
{
    TileWindows(MdiClient(), MDITILE_HORIZONTAL, nullptr, 0, nullptr);
    return 0;
}

int32_t ClW030Proc::Execute()
{
    ArrangeIconicWindows(MdiClient());
    return 0;
}

int32_t ClW040Proc::Execute()
{
    // Closing every task goes through the task manager singleton; its arguments are passed as they
    // stand.
    ClTaskMgr::Inst()->DeleteAllTasks(1, 0, 0);
    return 0;
}
