// The frame's toolbar and status bar: buttons with the states the frame's
// update handlers gave them, a click entering as the mouse's on the bar;
// panes with their texts, widths and styles, and the progress control the
// frame puts in the bar while jobs run.
#include <QHBoxLayout>
#include <QStatusBar>

#include <win32/controls.h>

#include "frame_window.h"
#include "host_state.h"
#include "text.h"

namespace ui::qt {
namespace {

// Pane styles (the status bar's SBPS_* bits).
constexpr UINT kStretch = 0x08000000;
constexpr UINT kNoBorders = 0x0100;
constexpr UINT kPopOut = 0x0200;

// The progress control the frame made in its status bar, if any.
std::optional<layer::WindowState> ProgressInBar(HWND bar)
{
    if (!bar) return std::nullopt;
    for (HWND child : layer::ChildWindows(bar))
        if (auto state = layer::GetWindowState(child); state && state->className == PROGRESS_CLASS)
            return state;
    return std::nullopt;
}

}  // namespace

void FrameWindow::SyncToolBar()
{
    std::vector<ToolButtonState> now = session_->ToolButtons();
    std::vector<UINT> ids;
    for (const ToolButtonState& button : now) ids.push_back(button.id);
    if (ids != buttonIds_) {
        toolBar_->clear();
        buttons_.clear();
        buttonIds_ = ids;
        for (size_t place = 0; place < now.size(); ++place) {
            if (now[place].id == 0) {
                toolBar_->addSeparator();
                buttons_.push_back(nullptr);
                continue;
            }
            auto* button = new QToolButton(toolBar_);
            button->setText(CommandName(now[place].id));
            button->setFocusPolicy(Qt::NoFocus);
            button->setCheckable(true);
            const int position = static_cast<int>(place);
            QObject::connect(button, &QToolButton::clicked, button, [this, position] {
                if (!session_) return;
                InputScope input;
                std::string why;
                if (!session_->ClickToolButton(position, true, why)) StepNotDone(why);
            });
            toolBar_->addWidget(button);
            buttons_.push_back(button);
        }
    }
    toolBar_->setVisible(!now.empty());
    for (size_t place = 0; place < now.size(); ++place) {
        QToolButton* button = buttons_[place];
        if (!button) continue;
        const ToolButtonState& state = now[place];
        if (button->isEnabled() != state.enabled) button->setEnabled(state.enabled);
        if (button->isChecked() != state.checked) button->setChecked(state.checked);
        if (button->isDown() != state.pressed) button->setDown(state.pressed);
    }
}

QToolButton* FrameWindow::ToolButtonAt(int position) const
{
    return position >= 0 && position < static_cast<int>(buttons_.size())
               ? buttons_[static_cast<size_t>(position)]
               : nullptr;
}

QToolButton* FrameWindow::ToolButtonOf(UINT id) const
{
    for (size_t place = 0; place < buttonIds_.size(); ++place)
        if (buttonIds_[place] == id && buttons_[place]) return buttons_[place];
    return nullptr;
}

void FrameWindow::BuildStatusBar()
{
    auto* row = new QWidget(statusBar());
    paneRow_ = new QHBoxLayout(row);
    paneRow_->setContentsMargins(2, 0, 2, 0);
    paneRow_->setSpacing(4);
    progress_ = new QProgressBar(row);
    progress_->setTextVisible(false);
    progress_->hide();
    paneRow_->addWidget(progress_);
    statusBar()->addWidget(row, 1);
    statusBar()->setSizeGripEnabled(false);
}

void FrameWindow::SyncStatusBar()
{
    std::vector<StatusPaneState> panes = session_->StatusPanes();
    statusBar()->setVisible(!panes.empty());
    while (panes_.size() < panes.size()) {
        // Labels are only ever added, never removed: when the frame later reports fewer panes, the
        // spare labels stay in the row and are hidden by the loop below.
        auto* label = new QLabel(paneRow_->parentWidget());
        label->setTextFormat(Qt::PlainText);
        paneRow_->addWidget(label);
        panes_.push_back(label);
    }
    auto bar = ProgressInBar(session_->StatusBarWindow());
    for (size_t i = 0; i < panes_.size(); ++i) {
        QLabel* label = panes_[i];
        if (i >= panes.size()) {
            label->hide();
            continue;
        }
        const StatusPaneState& pane = panes[i];
        QString text = FromCp932(pane.text);
        if (label->text() != text) label->setText(text);
        const bool stretch = (pane.style & kStretch) != 0;
        // A pane of no width shows nothing (the frame keeps it in the table);
        // the progress control covers the pane it was put over.
        const bool covered = bar && i == 0;
        label->setVisible(!covered && (stretch || pane.width > 0));
        label->setFrameShape(pane.style & (kNoBorders | kPopOut) ? QFrame::NoFrame : QFrame::Panel);
        label->setFrameShadow(pane.style & kPopOut ? QFrame::Raised : QFrame::Sunken);
        label->setMinimumWidth(
            stretch ? 0 : std::max(pane.width, label->fontMetrics().horizontalAdvance(text) + 8));
        paneRow_->setStretchFactor(label, stretch ? 1 : 0);
    }
    progress_->setVisible(bar.has_value());
    if (bar) {
        const int width = panes.empty() ? 150 : std::max(panes[0].width, 60);
        progress_->setFixedWidth(width);
        progress_->setRange(bar->rangeLow, std::max(bar->rangeLow, bar->rangeHigh));
        progress_->setValue(bar->position);
    }
}

}  // namespace ui::qt
