// Replaying a script on the real widgets: each step becomes the synthetic Qt
// input a person would give (a click, keys typed, a key pressed), and a
// dialog or prompt the script has nothing for is closed as the scripted host
// closes it (Esc, the close box, then ended), each with the same transcript
// line the scripted host writes.
#pragma once

#include <QString>
#include <QWidget>

#include <string_view>

#include <ui/script.h>

#include "host_state.h"

namespace ui::qt {

// Runs a modal dialog or sheet on the script until it ends.
void ReplayModal(State& state, DialogSession& dialog);

// Synthetic input.
void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint());
void PressKey(QWidget* target, int virtualKey, bool shift, bool control, bool alt);
// Typed as a person types: ASCII by keys, other characters through the
// input method, as a Japanese input method commits them.
void Type(QWidget* target, const QString& text);

// Whether a message box's text holds the text of an `answer` step (matched
// where a character starts, never inside a double-byte character).
bool ContainsText(std::string_view text, std::string_view part);
// The next step when it is of `kind`, taken, else null.
const Step* TakeStepOf(State& state, StepKind kind);
// " (step N)"
std::string FromStep(const Step& step);

}  // namespace ui::qt
