// The main frame as a Qt main window: its title, menu bar and close box,
// and the sync that brings every part to the layer's state.
#include "frame_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include <win32/menu.h>

#include "../frame_menu.h"
#include "host_state.h"
#include "template_layout.h"
#include "text.h"

namespace ui::qt {
namespace {

constexpr int kMenuDepth = 16;

}  // namespace

FrameWindow::FrameWindow(FrameSession& session) : session_(&session), hwnd_(session.Window())
{
    MarkWidget(this, hwnd_);
    setFont(DialogFont());
    area_ = new QMdiArea(this);
    area_->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(area_);
    toolBar_ = new QToolBar(this);
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setFocusPolicy(Qt::NoFocus);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::TopToolBarArea, toolBar_);
    BuildStatusBar();
    QObject::connect(area_, &QMdiArea::subWindowActivated, area_,
                     [this](QMdiSubWindow* sub) { UserActivated(sub); });
    Sync();
}

FrameWindow::~FrameWindow() = default;

void FrameWindow::Closed()
{
    session_ = nullptr;
    hide();
}

void FrameWindow::BuildMenus()
{
    menuBar()->clear();
    actions_.clear();
    menu_ = session_ ? session_->Menu() : HMENU();
    if (!menu_) return;
    for (const layer::MenuItemState& item : layer::MenuItems(menu_)) {
        QString text = FromCp932(item.text);
        if (item.popup) {
            QMenu* menu = menuBar()->addMenu(text);
            AddMenuItems(item.popup, menu, 1);
        } else if (!(item.flags & MF_SEPARATOR)) {
            QAction* action = menuBar()->addAction(text);
            Connect(action, item.id);
        }
    }
}

void FrameWindow::AddMenuItems(HMENU menu, QMenu* into, int depth)
{
    if (depth > kMenuDepth) return;
    for (const layer::MenuItemState& item : layer::MenuItems(menu)) {
        if (item.flags & MF_SEPARATOR) {
            into->addSeparator();
        } else if (item.popup) {
            AddMenuItems(item.popup, into->addMenu(FromCp932(item.text)), depth + 1);
        } else {
            // The accelerator after the tab shows in the menu's shortcut column.
            QAction* action = into->addAction(FromCp932(item.text));
            Connect(action, item.id);
        }
    }
}

void FrameWindow::Connect(QAction* action, UINT id)
{
    actions_[id] = action;
    QObject::connect(action, &QAction::triggered, this, [this, id] {
        if (!session_) return;
        InputScope input;
        std::string why;
        if (!session_->Command(id, why)) StepNotDone(why);
    });
}

void FrameWindow::SyncMenus()
{
    HMENU now = session_ ? session_->Menu() : HMENU();
    if (now != menu_ || (now && actions_.empty())) BuildMenus();
    if (!menu_) return;
    std::vector<HMENU> pending{menu_};
    for (size_t depth = 0; depth < pending.size() && depth < 256; ++depth)
        for (const layer::MenuItemState& item : layer::MenuItems(pending[depth])) {
            if (item.popup) {
                pending.push_back(item.popup);
                continue;
            }
            auto found = actions_.find(item.id);
            if (found == actions_.end()) continue;
            QAction* action = found->second;
            bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
            bool checked = (item.flags & MF_CHECKED) != 0;
            if (action->isEnabled() != enabled) action->setEnabled(enabled);
            if (action->isCheckable() != checked) action->setCheckable(checked);
            if (checked && !action->isChecked()) action->setChecked(true);
        }
}

QAction* FrameWindow::ActionOf(UINT id) const
{
    auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

QString FrameWindow::CommandName(UINT id) const
{
    if (QAction* action = ActionOf(id)) {
        QString text = WithoutMnemonic(action->text());
        return text.left(text.indexOf(QLatin1Char('\t')));
    }
    return QStringLiteral("#%1").arg(id);
}

void FrameWindow::Sync()
{
    if (!session_) return;
    auto state = layer::GetWindowState(hwnd_);
    if (!state) return;
    syncing_ = true;
    if (state->text != title_) {
        title_ = state->text;
        setWindowTitle(FromCp932(title_));
    }
    SyncMenus();
    SyncToolBar();
    SyncStatusBar();
    SyncChildren();
    SyncBackground();
    if (!placed_ && state->visible) {
        placed_ = true;
        const RECT& r = state->rect;
        resize(std::max<LONG>(r.right - r.left, 640), std::max<LONG>(r.bottom - r.top, 480));
    }
    bool visible = state->visible && !state->iconic;
    if (visible && !isVisible())
        show();
    else if (!visible && isVisible())
        hide();
    if (isEnabled() != state->enabled) setEnabled(state->enabled);
    syncing_ = false;
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    // The close box asks the program (greyed: nothing happens).
    event->ignore();
    if (!session_) return;
    InputScope input;
    std::string why;
    if (!session_->Close(why)) StepNotDone(why);
}

}  // namespace ui::qt
