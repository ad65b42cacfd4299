// The Qt host and the main frame: the frame's window made and gone with the
// frame, kept in step with the layer's events, and the program's message
// loop waiting in Qt (serving other processes' calls meanwhile); replaying a
// script, the frame steps become clicks, menu choices and keys on it.
#include <QApplication>
#include <QtTest/QTest>

#include <win32/file.h>

#include "../frame_menu.h"
#include "../text_marks.h"
#include "frame_window.h"
#include "host_state.h"
#include "replay.h"

namespace ui::qt {
namespace {

std::string NotDoneHead(const Step& step)
{
    return "step " + std::to_string(step.line) + " not done: ";
}

FrameSession* SessionOf(const State& s)
{
    return s.frame ? s.frame->Session() : nullptr;
}

// A frame step on the frame's widgets, as a person would do it.
void ApplyFrameStep(State& s, const Step& step)
{
    FrameWindow& frame = *s.frame;
    FrameSession& session = *frame.Session();
    std::string why;
    switch (step.kind) {
        case StepKind::Command: {
            UINT id =
                step.byCaption ? CommandOfMenuPath(session.Menu(), step.text) : static_cast<UINT>(step.id);
            if (id == 0) return StepNotDone("the menu has no command " + Quote(step.text));
            QAction* action = frame.ActionOf(id);
            // A greyed item cannot be chosen: the frame says why.
            if (!action || !action->isEnabled()) {
                if (!session.Command(id, why)) StepNotDone(why);
                return;
            }
            action->trigger();
            return;
        }
        case StepKind::ToolButton: {
            QToolButton* button = step.byPosition ? frame.ToolButtonAt(step.id)
                                                  : frame.ToolButtonOf(static_cast<UINT>(step.id));
            if (button && button->isEnabled() && button->isVisible()) return Click(button);
            InputScope input;
            if (!session.ClickToolButton(step.id, step.byPosition, why)) StepNotDone(why);
            return;
        }
        case StepKind::DirectMenu: {
            ControlMirror* mirror = frame.ControlInChildren(step.id);
            QWidget* widget = mirror ? mirror->Widget() : nullptr;
            if (widget && widget->isEnabled() && widget->isVisible()) return Click(widget);
            InputScope input;
            if (!session.ClickDirectMenu(step.id, why)) StepNotDone(why);
            return;
        }
        case StepKind::Close:
            frame.close();
            return;
        case StepKind::Key: {
            QWidget* focus = frame.focusWidget();
            return PressKey(focus ? focus : &frame, step.key, step.shift, step.control, step.alt);
        }
        default: {
            // Waiting for a file, a command a button sends: no widget of their own.
            InputScope input;
            s.recorder->ApplyFrameStep(step);
            return;
        }
    }
}

}  // namespace

void StepNotDone(const std::string& why)
{
    State* state = ActiveState();
    if (state && !state->refusalHead.empty()) state->Note(state->refusalHead + why);
}

bool ReplayFrame(State& s)
{
    FrameSession* session = SessionOf(s);
    if (!session) return false;
    if (s.frame->isVisible()) static_cast<void>(QTest::qWaitForWindowExposed(s.frame.get()));
    const Step* step = s.recorder->NextStep();
    if (step && (IsFrameStep(*step) || step->kind == StepKind::Key)) {
        const Step& next = s.recorder->TakeStep();
        s.Note("step " + std::to_string(next.line) + ": " + next.source);
        s.frameStep = &next;
        s.refusalHead = NotDoneHead(next);
        ApplyFrameStep(s, next);
        s.refusalHead.clear();
        s.frameStep = nullptr;
        QApplication::processEvents();
        return true;
    }
    // Nothing for the frame: the user leaves, as under the scripted host.
    if (s.frameCancel == 0) {
        s.frameCancel = 1;
        s.Note("frame unanswered: close");
        s.refusalHead = "frame not closed: ";
        s.frame->close();
        s.refusalHead.clear();
        return true;
    }
    if (s.frameCancel == 1) {
        s.frameCancel = 2;
        s.Note("frame unanswered: ended");
        InputScope input;
        session->ForceClose();
        return true;
    }
    return false;
}

void QtHost::FrameOpened(FrameSession& frame)
{
    State& s = *state_;
    s.recorder->FrameOpened(frame);
    if (s.closed) return;
    s.frame = std::make_unique<FrameWindow>(frame);
    s.frameCancel = 0;
    s.paintDue = false;
}

void QtHost::FrameClosed(FrameSession& frame)
{
    State& s = *state_;
    s.recorder->FrameClosed(frame);
    if (!s.frame || s.frame->Session() != &frame) return;
    s.frame->Closed();
    s.Bury(s.frame.release());
}

void QtHost::FrameChildOpened(FrameSession& frame, HWND child)
{
    State& s = *state_;
    s.recorder->FrameChildOpened(frame, child);
    if (s.frame && s.frame->Session() == &frame) s.frame->ChildOpened(child);
}

void QtHost::FrameChanged(FramePart part)
{
    State& s = *state_;
    s.recorder->FrameChanged(part);
    if (!s.frame) return;
    if (part == FramePart::Background) s.frame->BackgroundChanged();
    if (s.inputDepth == 0) s.PaceRepaint();
}

void QtHost::WindowInvalidated(HWND hwnd)
{
    State& s = *state_;
    s.recorder->WindowInvalidated(hwnd);
    FrameSession* session = SessionOf(s);
    if (session && hwnd && hwnd == session->ClientWindow()) s.paintDue = true;
}

bool QtHost::Idle()
{
    State& s = *state_;
    FrameSession* session = SessionOf(s);
    if (s.closed || !session) return false;
    if (s.inputDepth == 0) s.SweepGraveyard();
    s.SyncAll();
    // The client area is painted once the frame shows and after each
    // invalidation, when the program has nothing else to do (WM_PAINT).
    if (s.paintDue && IsWindowVisible(session->Window())) {
        s.paintDue = false;
        InputScope input;
        session->PaintClient();
        return true;
    }
    if (s.replay) return ReplayFrame(s);
    // A person: Qt's events and other processes' calls are served until
    // something happens; a message posted meanwhile is the loop's to take.
    s.WatchLayer();
    s.loopWaiting = true;
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    s.loopWaiting = false;
    s.SyncAll();
    return true;
}

}  // namespace ui::qt
