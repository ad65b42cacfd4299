// A main frame for the Qt host's frame tests: a menu bar with an
// accelerator, a toolbar, a status bar with two panes and one MDI child.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <mfc/afx.h>
#include <mfc/bars.h>
#include <ui/dialog_host.h>

namespace qttest {

// Commands: 500 (Ctrl+R) and 503 (shown checked) carried out, 501 disabled
// by its update handler; toolbar 500 | 501 503; panes: "準備完了" (stretching) and CAP.
class BarsFrame : public CMDIFrameWnd {
public:
    explicit BarsFrame(std::vector<int>& commands);
    int OnCreate(LPCREATESTRUCT create) override;
    CToolBar toolBar;
    CStatusBar statusBar;
};

// The frame's resources while it lives; Run opens the frame (shown, with
// its child) under `host`, runs the program's loop to its end and answers
// the commands the frame carried out.
class FrameRun {
public:
    FrameRun();
    ~FrameRun();
    std::vector<int> Run(ui::DialogHost& host);
    // The frame made and shown, for a test that drives it itself.
    BarsFrame* Open();
    const std::vector<int>& Commands() const { return commands_; }

private:
    struct Resources;
    std::unique_ptr<Resources> resources_;
    std::vector<int> commands_;  // kept here: the frame deletes itself with its window
    CWinApp app_;
};

}  // namespace qttest
