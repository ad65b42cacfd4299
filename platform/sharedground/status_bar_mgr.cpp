// The status-bar manager: holds the frame's bar while the frame lives.
#include <sharedground/status_bar_mgr.h>

#include <mfc/bars.h>

namespace {

CStatusBar*& AttachedStatusBar()
{
    // Not owned; the frame must Attach(nullptr) before its bar goes, or later calls reach a
    // deleted bar.
    static CStatusBar* bar = nullptr;
    return bar;
}

}  // namespace

ClStatusBarMgr* ClStatusBarMgr::Inst()
{
    static ClStatusBarMgr manager;
    return &manager;
}

void ClStatusBarMgr::Release()
{
    // Only forgets the bar; the bar itself and the manager object are left alone.
    AttachedStatusBar() = nullptr;
}

void ClStatusBarMgr::Attach(CStatusBar* bar)
{
    AttachedStatusBar() = bar;
}

CStatusBar* ClStatusBarMgr::GetStatusBar()
{
    return AttachedStatusBar();
}

int32_t ClStatusBarMgr::SetPaneText(int32_t index, const char* text)
{
    CStatusBar* bar = AttachedStatusBar();
    // A bar whose window is already gone is treated like no bar. A failing SetPaneText, e.g. for
    // an index past the last pane, also gives -1.
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr) return -1;
    return bar->SetPaneText(index, text) ? 0 : -1;
}
