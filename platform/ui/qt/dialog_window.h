// A dialog or property sheet of the program as a Qt window. It mirrors the
// layer's windows under the dialog (controls, pages, child dialogs) as
// widgets placed from their rectangles in dialog units, and syncs them with
// the layer's state; what the user does goes to the layer through the
// widgets (controls.h) and the key router (key_routing.h). Qt's own dialog
// behaviour (Esc, Enter, the close box) is turned off: the layer decides.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTabBar>

#include <map>
#include <memory>
#include <vector>

#include <ui/dialog_host.h>

#include "controls.h"

namespace ui::qt {

class DialogWindow : public QDialog {
public:
    // `owner`: the window it belongs to (kept above it), or null.
    // `aboveAll`: its owner is another process's window, which Qt cannot
    // name: it is then kept above every window instead.
    DialogWindow(DialogSession& session, bool modal, QWidget* owner, bool aboveAll);
    ~DialogWindow() override;

    HWND Window() const { return hwnd_; }
    // The session while the dialog is open; null once it was closed.
    DialogSession* Session() const { return session_; }
    void Closed();

    // A window made under one this dialog shows (a control created later, a
    // sheet's page on first activation); nothing for other windows.
    bool Adopt(HWND hwnd);
    // A window under the dialog that was destroyed; its widget is handed
    // back to be deleted when it is safe.
    QWidget* Forget(HWND hwnd);
    bool Shows(HWND hwnd) const;

    // Brings the window and every widget in it to the layer's state.
    void Sync();
    // Shows it centred over its owner (or the screen), raised and active.
    void Present();

    ControlMirror* Mirror(HWND hwnd) const;
    // The control with `id` the user sees, else any with that id.
    ControlMirror* MirrorById(int id) const;
    std::vector<ControlMirror*> Mirrors() const;
    QWidget* WidgetOf(HWND hwnd) const;
    QTabBar* Tabs() const { return tabs_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}
    void accept() override {}

private:
    void Build(HWND parent, QWidget* into);
    void Add(const layer::WindowState& state, QWidget* into);
    void Place(HWND hwnd, const layer::WindowState& state, QWidget* widget);
    void SyncTabs(int windowWidth);
    void SyncTooltips(const layer::WindowState& tooltip);

    HWND hwnd_;
    DialogSession* session_;
    QTabBar* tabs_ = nullptr;
    int sheetShift_ = 0;  // how far a sheet's tab bar pushes its pages down
    bool placed_ = false;
    std::string caption_ = "\x01";
    std::vector<HWND> order_;  // children in creation order
    std::map<uint32_t, std::unique_ptr<ControlMirror>> mirrors_;
    std::map<uint32_t, QWidget*> holders_;  // pages and child dialogs
    std::map<uint32_t, std::string> tips_;  // tooltip texts by tool
};

}  // namespace ui::qt
