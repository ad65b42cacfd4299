// The status-bar manager: the frame attaches its status bar, and the
// libraries show their texts in its panes through it.
#pragma once

#include <cstdint>

class CStatusBar;

class ClStatusBarMgr {
public:
    static ClStatusBarMgr* Inst();
    static void Release();

    // The bar the frame made, or null to forget it (the frame going).
    static void Attach(CStatusBar* bar);
    static CStatusBar* GetStatusBar();
    // The text of pane `index`; -1 without a bar or pane.
    static int32_t SetPaneText(int32_t index, const char* text);

private:
    ClStatusBarMgr() = default;
};
