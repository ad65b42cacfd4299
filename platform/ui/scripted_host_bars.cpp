// The scripted host and the frame's bars: the toolbar's buttons, the status
// bar's panes with the progress control in it, and the background behind
// the task windows, each written when the frame opens and then by change.
#include <ui/scripted_host.h>

#include <win32/controls.h>

#include "transcript_lines.h"

namespace ui {

void ScriptedHost::WriteBars()
{
    toolButtons_ = frame_->ToolButtons();
    if (!toolButtons_.empty()) Write(ToolBarLine(toolButtons_));
    panes_ = frame_->StatusPanes();
    for (size_t i = 0; i < panes_.size(); ++i) Write(PaneLine(static_cast<int>(i), panes_[i]));
    background_.reset();
    frameProgress_ = 0;
}

void ScriptedHost::WriteToolBarChanges()
{
    std::vector<ToolButtonState> now = frame_->ToolButtons();
    if (now.size() != toolButtons_.size()) {
        toolButtons_ = now;
        Write(ToolBarLine(toolButtons_));
        return;
    }
    for (size_t i = 0; i < now.size(); ++i)
        for (const std::string& line : ToolButtonChanges(toolButtons_[i], now[i])) Write(line);
    toolButtons_ = std::move(now);
}

void ScriptedHost::WritePaneChanges()
{
    std::vector<StatusPaneState> now = frame_->StatusPanes();
    for (size_t i = 0; i < now.size(); ++i) {
        const StatusPaneState& pane = now[i];
        bool same = i < panes_.size() && panes_[i].id == pane.id && panes_[i].style == pane.style &&
                    panes_[i].width == pane.width && panes_[i].text == pane.text;
        if (!same) Write(PaneLine(static_cast<int>(i), pane));
    }
    panes_ = std::move(now);
}

void ScriptedHost::FrameChanged(FramePart part)
{
    if (!frame_) return;
    switch (part) {
        case FramePart::ToolBar:
            WriteToolBarChanges();
            return;
        case FramePart::StatusBar:
            // While a job's progress shows, its step texts are summed up
            // with the bar when it goes.
            if (frameProgress_ == 0) WritePaneChanges();
            return;
        case FramePart::Background: {
            std::string line = BackgroundLine(frame_->Background());
            if (background_ && *background_ == line) return;
            background_ = line;
            Write(line);
            return;
        }
    }
}

void ScriptedHost::WindowInvalidated(HWND hwnd)
{
    if (frame_ && hwnd && hwnd == frame_->ClientWindow()) paintDue_ = true;
}

// The client area is painted once the frame shows and whenever it was
// invalidated, when the program has nothing else to do (as WM_PAINT comes).
bool ScriptedHost::PaintDue()
{
    if (!paintDue_ || !IsWindowVisible(frame_->Window())) return false;
    paintDue_ = false;
    frame_->PaintClient();
    return true;
}

// The status bar's progress control: its first change and, when it goes,
// its last state and how many changes it had.
bool ScriptedHost::FrameProgressEvent(const layer::WindowEvent& e)
{
    using C = layer::WindowChange;
    if (!frame_) return false;
    if (e.change == C::Created) {
        auto state = layer::GetWindowState(e.window);
        HWND bar = frame_->StatusBarWindow();
        if (!state || !bar || state->parent != bar || state->className != PROGRESS_CLASS) return false;
        frameProgress_ = e.window.value;
        frameProgressFirst_ = false;
        frameProgressChanges_ = 0;
        return true;
    }
    if (frameProgress_ == 0 || e.window.value != frameProgress_) return false;
    auto state = layer::GetWindowState(e.window);
    auto where = [&] {
        return std::to_string(state->position) + " of " + std::to_string(state->rangeLow) + "-" +
               std::to_string(state->rangeHigh);
    };
    switch (e.change) {
        case C::ProgressRange:
        case C::ProgressPosition:
        case C::ProgressStep:
            ++frameProgressChanges_;
            if (!frameProgressFirst_ && state) {
                frameProgressFirst_ = true;
                Write("status progress first " + where());
            }
            return true;
        case C::Destroyed:
            if (state)
                Write("status progress last " + where() + " changes " +
                      std::to_string(frameProgressChanges_));
            frameProgress_ = 0;
            WritePaneChanges();
            return true;
        default:
            return true;
    }
}

}  // namespace ui
