// The program's main frame as a Qt main window: the menu bar made from the
// frame's menu, the toolbar's buttons and the status bar's panes (with the
// progress control in them) as the frame session reports them, and the MDI
// client with the task windows over the background the program painted.
// Everything shown is read from the layer at each sync; what the user does
// (a menu choice, a toolbar click, a click in a task window, a key, the
// close box) goes to the layer through the session, as the scripted host's
// steps do.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <ui/dialog_host.h>

#include "controls.h"

namespace ui::qt {

// A task window (an MDI child) and the windows inside it, as widgets placed
// from their rectangles in pixels.
class ChildView : public QWidget {
public:
    explicit ChildView(HWND child);
    HWND Window() const { return hwnd_; }
    // A window made under one this view shows; false for others.
    bool Adopt(HWND hwnd);
    bool Shows(HWND hwnd) const;
    QWidget* Forget(HWND hwnd);
    void Sync();
    ControlMirror* MirrorById(int id) const;

private:
    void Build(HWND parent, QWidget* into);
    void Add(const layer::WindowState& state, QWidget* into);

    HWND hwnd_;
    std::vector<HWND> order_;
    std::map<uint32_t, std::unique_ptr<ControlMirror>> mirrors_;
    std::map<uint32_t, QWidget*> holders_;  // windows with windows inside (the direct-menu panel)
};

class FrameWindow : public QMainWindow {
public:
    explicit FrameWindow(FrameSession& session);
    ~FrameWindow() override;

    FrameSession* Session() const { return session_; }
    // The frame's window went: nothing reaches the session any more.
    void Closed();

    // Brings the window to the layer's state: title, menus, bars, children,
    // background, visibility.
    void Sync();
    void ChildOpened(HWND child);
    // A window made or destroyed under a task window; false when it is none of theirs.
    bool Adopt(HWND hwnd);
    QWidget* Forget(HWND hwnd);
    void Arrange(const std::string& how);
    // The background's picture was decided again.
    void BackgroundChanged() { backgroundDirty_ = true; }

    // For replays and tests.
    QToolButton* ToolButtonAt(int position) const;
    QToolButton* ToolButtonOf(UINT id) const;
    QAction* ActionOf(UINT id) const;
    ControlMirror* ControlInChildren(int id) const;
    QMdiArea* Area() const { return area_; }
    QStatusBar* Status() const { return statusBar(); }
    std::vector<QLabel*> PaneLabels() const { return panes_; }
    QProgressBar* Progress() const { return progress_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void AddMenuItems(HMENU menu, QMenu* into, int depth);
    void Connect(QAction* action, UINT id);
    void BuildStatusBar();
    void UserActivated(QMdiSubWindow* sub);
    void SyncMenus();
    void SyncToolBar();
    void SyncStatusBar();
    void SyncChildren();
    void SyncBackground();
    QString CommandName(UINT id) const;

    FrameSession* session_;
    HWND hwnd_;
    HMENU menu_;
    std::string title_ = "\x01";
    QToolBar* toolBar_ = nullptr;
    std::vector<QToolButton*> buttons_;  // one per toolbar place, null for a separator
    std::vector<UINT> buttonIds_;
    class QHBoxLayout* paneRow_ = nullptr;
    std::vector<QLabel*> panes_;
    QProgressBar* progress_ = nullptr;
    QMdiArea* area_ = nullptr;
    std::map<uint32_t, QAction*> actions_;  // menu commands by id
    std::map<uint32_t, QMdiSubWindow*> children_;
    bool backgroundDirty_ = true;
    bool placed_ = false;
    bool syncing_ = false;
};

}  // namespace ui::qt
