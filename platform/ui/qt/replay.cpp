// Replaying a script on the real widgets.
#include "replay.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <win32/controls.h>
#include <win32/sjis.h>

#include "../window_walk.h"
#include "dialog_window.h"
#include "key_routing.h"
#include "text.h"

namespace ui::qt {
namespace {

// Only the BS_TYPEMASK bits are compared, so style flags outside the mask never change the answer,
// and push buttons, group boxes and radio buttons give false.
bool IsCheckType(DWORD style)
{
    DWORD type = style & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsRadioType(DWORD style)
{
    DWORD type = style & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Keys go to the widget that has focus inside the dialog, or to the dialog itself when no widget
// has it, so Esc still reaches a dialog with nothing focused.
QWidget* FocusTarget(DialogWindow& window)
{
    QWidget* focus = window.focusWidget();
    return focus ? focus : &window;
}

// One pass of the Qt event loop, so the effects of the synthetic input are handled before the
// dialog's state is read again.
void Settle()
{
    QApplication::processEvents();
}

// A dialog step names its dialog either by template id or, with byCaption, by the window's current
// caption, compared byte for byte.
bool Addresses(const Step& step, DialogSession& dialog)
{
    if (!step.byCaption) return step.id == dialog.TemplateId();
    // Captions are read into 256 bytes, so a caption longer than 255 bytes is cut and a step
    // naming it in full never matches.
    char caption[256] = "";
    GetWindowTextA(dialog.Window(), caption, sizeof caption);
    return step.text == caption;
}

class Replayer {
public:
    // Holds only references; ReplayModal makes one for each step it applies.
    Replayer(State& state, DialogWindow& window, DialogSession& dialog)
        : state_(state), window_(window), dialog_(dialog)
    {
    }

    // Key and Page steps need no control. Every other step looks its control up by id and must
    // find it present, visible in the dialog and enabled; otherwise the reason is noted and
    // nothing is done.
    void Apply(const Step& step)
    {
        if (step.kind == StepKind::Key)
            return PressKey(FocusTarget(window_), step.key, step.shift, step.control, step.alt);
        if (step.kind == StepKind::Page) return Page(step);
        ControlMirror* mirror = window_.MirrorById(step.id);
        // A missing mirror and a mirror with no layer window both end as "no control".
        auto control = mirror ? layer::GetWindowState(mirror->Window()) : std::nullopt;
        std::string id = std::to_string(step.id);
        if (!control) return NotDone(step, "no control " + id);
        if (!VisibleIn(mirror->Window(), dialog_.Window()))
            return NotDone(step, "control " + id + " is hidden");
        if (!control->enabled) return NotDone(step, "control " + id + " is disabled");
        // A group box has the button class but is not counted as a button, so Click, Check and
        // Radio refuse it.
        bool button = control->className == WC_BUTTON && (control->style & BS_TYPEMASK) != BS_GROUPBOX;
        QWidget* widget = mirror->Widget();
        switch (step.kind) {
            case StepKind::Set:
                return Set(step, *control, widget);
            case StepKind::Click:
                if (!button) return NotDone(step, "not a button");
                return Click(widget);
            case StepKind::Check:
            case StepKind::Uncheck: {
                if (!button || !IsCheckType(control->style)) return NotDone(step, "not a check box");
                UINT wanted = step.kind == StepKind::Check ? BST_CHECKED : BST_UNCHECKED;
                // A click toggles the box, so it is clicked only when the state differs from the
                // one wanted; a step asking for the state already there does nothing.
                if (control->check != wanted) Click(widget);
                return;
            }
            case StepKind::Radio:
                if (!button || !IsRadioType(control->style)) return NotDone(step, "not a radio button");
                // A radio button that is already on is left alone.
                if (control->check != BST_CHECKED) Click(widget);
                return;
            case StepKind::Focus:
                widget->setFocus(Qt::OtherFocusReason);
                return;
            case StepKind::Row:
                return Row(step, *control, widget);
            case StepKind::RightClick: {
                auto* list = qobject_cast<QTreeWidget*>(widget);
                // A tree widget's rows are drawn in its viewport, so the right click goes there
                // rather than to the scroll area's frame.
                return Click(list ? list->viewport() : widget, Qt::RightButton);
            }
            // The remaining kinds, such as Dialog, have no action on a control here.
            default:
                return;
        }
    }

private:
    // The step has already been taken from the script; the note only records, with the script
    // line, why it had no effect.
    void NotDone(const Step& step, const std::string& reason)
    {
        state_.Note("step " + std::to_string(step.line) + " not done: " + reason);
    }

    // step.id is a tab index. A click on the tab's centre is tried, then the dialog's own active
    // page is checked, so a page change the dialog refuses is also noted.
    void Page(const Step& step)
    {
        QTabBar* tabs = window_.Tabs();
        if (!tabs || step.id < 0 || step.id >= tabs->count())
            return NotDone(step, "no page " + std::to_string(step.id));
        if (step.id != tabs->currentIndex()) Click(tabs, Qt::LeftButton, tabs->tabRect(step.id).center());
        if (dialog_.ActivePage() != step.id) NotDone(step, "no page " + std::to_string(step.id));
    }

    // Typing replaces the text as a person would: click, Ctrl+A to select everything, then type,
    // or Backspace to clear when the text is empty.
    void Set(const Step& step, const layer::WindowState& control, QWidget* widget)
    {
        auto* edit = qobject_cast<QLineEdit*>(widget);
        if (control.className != WC_EDIT || !edit) return NotDone(step, "not an edit");
        if (control.style & ES_READONLY) return NotDone(step, "the edit is read-only");
        // Any character other than a digit refuses the step, e.g. "12a"; an empty text passes.
        if ((control.style & ES_NUMBER) && step.text.find_first_not_of("0123456789") != std::string::npos)
            return NotDone(step, "the edit takes digits only");
        // The limit is counted in CP932 bytes. With a limit of 8 and a 10-byte text, the note
        // reads "typing stopped at 8 bytes", and the whole text is still typed for the control to
        // cut.
        if (control.textLimit > 0 && step.text.size() > static_cast<size_t>(control.textLimit))
            state_.Note("step " + std::to_string(step.line) + ": typing stopped at " +
                        std::to_string(control.textLimit) + " bytes");
        Click(edit);
        PressKey(edit, 'A', false, true, false);
        if (step.text.empty())
            PressKey(edit, VK_BACK, false, false, false);
        else
            Type(edit, FromCp932(step.text));
    }

    // step.row indexes top-level items, and the check state is column 0's. A row already in the
    // wanted state is left alone; otherwise Space on the current item toggles it.
    void Row(const Step& step, const layer::WindowState& control, QWidget* widget)
    {
        auto* list = qobject_cast<QTreeWidget*>(widget);
        if (control.className != WC_LISTVIEW || !list) return NotDone(step, "not a list");
        QTreeWidgetItem* item = list->topLevelItem(step.row);
        if (!item) return NotDone(step, "no row " + std::to_string(step.row));
        if ((item->checkState(0) == Qt::Checked) == step.on) return;
        list->setFocus(Qt::OtherFocusReason);
        list->setCurrentItem(item);
        PressKey(list, VK_SPACE, false, false, false);
    }

    State& state_;
    DialogWindow& window_;
    DialogSession& dialog_;
};

// A dialog the script has nothing (more) for is closed as a person gives up
// on it: Esc, then the close box, then it is ended with IDCANCEL.
void Cancel(State& state, DialogWindow* window, DialogSession& dialog, int stage)
{
    // Gives e.g. "sheet unanswered: " or "dialog 130 unanswered: ".
    std::string head =
        (dialog.IsSheet() ? "sheet" : "dialog " + std::to_string(dialog.TemplateId())) + " unanswered: ";
    // Stages 0 and 1 need the window and only write their note without one; stage 2 and above end
    // the dialog through its session.
    if (stage == 0) {
        state.Note(head + "Esc");
        if (window) PressKey(FocusTarget(*window), VK_ESCAPE, false, false, false);
    } else if (stage == 1) {
        state.Note(head + "close");
        if (window) window->close();
    } else {
        state.Note(head + "ended " + std::to_string(IDCANCEL));
        dialog.ForceEnd(IDCANCEL);
    }
}

}  // namespace

void ReplayModal(State& state, DialogSession& dialog)
{
    // Once cancelling has begun, cancelStage stays above 0, and no further step is taken for this
    // dialog, even one that matches it.
    int cancelStage = 0;
    for (;;) {
        {
            // Pending layer messages are pumped inside an InputScope before the Qt events are
            // settled.
            InputScope input;
            layer::PumpPendingMessages();
        }
        Settle();
        if (dialog.Ended() || state.closed) return;
        DialogWindow* window = state.WindowOf(dialog.Window());
        const Step* step = state.recorder->NextStep();
        // Answer, File and Menu steps are left in the script, as is a Dialog step naming another
        // dialog; any of these, or the script's end, starts the cancel stages.
        bool forDialog = cancelStage == 0 && step && step->kind != StepKind::Answer &&
                         step->kind != StepKind::File && step->kind != StepKind::Menu;
        if (forDialog && step->kind == StepKind::Dialog && !Addresses(*step, dialog)) forDialog = false;
        if (!forDialog) {
            // After stage 2 has forced the end, the next pass normally returns on Ended; if not,
            // it returns here once cancelStage is 3.
            if (cancelStage > 2) return;
            Cancel(state, window, dialog, cancelStage++);
            continue;
        }
        const Step& next = state.recorder->TakeStep();
        state.Note("step " + std::to_string(next.line) + ": " + next.source);
        // A Dialog step only says which dialog the steps address, so it is noted and taken with no
        // action. A step is also taken without action when the dialog has no known window.
        if (next.kind != StepKind::Dialog && window) Replayer(state, *window, dialog).Apply(next);
    }
}

// A null point means the default target, so an explicit (0, 0) is never clicked. A check box of
// height 20 is clicked at (10, 10); every other widget is clicked at its centre.
void Click(QWidget* widget, Qt::MouseButton button, QPoint at)
{
    // A check box or radio button takes a click on its box or its text, not
    // on the empty rest of its rectangle: it is clicked on its box.
    if (at.isNull() && (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)))
        at = QPoint(widget->height() / 2, widget->height() / 2);
    QTest::mouseClick(widget, button, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
}

// The virtual key and its modifiers become a Qt key combination through QtKey, sent as one press
// and release.
void PressKey(QWidget* target, int virtualKey, bool shift, bool control, bool alt)
{
    QKeyCombination key = QtKey(virtualKey, shift, control, alt);
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

// Each QChar is sent on its own: 0x20 to 0x7E as a key click, every other character as its own
// input-method commit.
void Type(QWidget* target, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(target, static_cast<char>(c.unicode()));
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(target, &commit);
    }
}

// Each occurrence is tried, stepping one byte on, so a match that starts in the middle of a
// double-byte character is skipped and a later one can still count.
bool ContainsText(std::string_view text, std::string_view part)
{
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        if (layer::SjisIsCharStart(text, at)) return true;
    return false;
}

// Only peeks at the next step; a step of another kind stays in the script.
const Step* TakeStepOf(State& state, StepKind kind)
{
    const Step* step = state.recorder->NextStep();
    return step && step->kind == kind ? &state.recorder->TakeStep() : nullptr;
}

std::string FromStep(const Step& step)
{
    return " (step " + std::to_string(step.line) + ")";
}

}  // namespace ui::qt
