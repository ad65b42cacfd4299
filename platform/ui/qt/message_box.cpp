// Message boxes: the icon, buttons and default button of the MB_* flags,
// Japanese button texts as the system shows them, and the ID* value of the
// button chosen. Replaying, the box is answered by a click on the button the
// script (or, unanswered, closing the box) chooses.
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QTest>

#include <win32/window.h>

#include "../text_marks.h"
#include "../transcript_lines.h"
#include "replay.h"
#include "text.h"

namespace ui::qt {
namespace {

// The default-button bits of the type. Shifted right by 8 they give a button index: 0x100 gives 1,
// the second button.
constexpr UINT kDefaultButtonMask = 0x00000F00;

struct BoxButton {
    int id;
    const char16_t* text;
    QMessageBox::ButtonRole role;
};

// Buttons are listed in display order, which the default-button index counts in. Any type not
// listed gets OK alone.
std::vector<BoxButton> ButtonsOf(UINT type)
{
    const BoxButton ok{IDOK, u"OK", QMessageBox::AcceptRole};
    const BoxButton cancel{IDCANCEL, u"キャンセル", QMessageBox::RejectRole};
    const BoxButton yes{IDYES, u"はい(&Y)", QMessageBox::YesRole};
    const BoxButton no{IDNO, u"いいえ(&N)", QMessageBox::NoRole};
    const BoxButton abort{IDABORT, u"中止(&A)", QMessageBox::RejectRole};
    const BoxButton retry{IDRETRY, u"再試行(&R)", QMessageBox::AcceptRole};
    const BoxButton ignore{IDIGNORE, u"無視(&I)", QMessageBox::AcceptRole};
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {ok, cancel};
        case MB_ABORTRETRYIGNORE:
            return {abort, retry, ignore};
        case MB_YESNOCANCEL:
            return {yes, no, cancel};
        case MB_YESNO:
            return {yes, no};
        case MB_RETRYCANCEL:
            return {retry, cancel};
        default:
            return {ok};
    }
}

// Icon bits not listed give no icon.
QMessageBox::Icon IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// What replaying answers: the step's button, else what closing the box gives.
int Planned(State& state, std::string_view text, UINT type, std::string& from)
{
    // The next step is only peeked. It is taken only when it is an Answer whose text is empty or
    // contained in the box's text, so a step meant for a later prompt stays for that prompt.
    const Step* step = state.recorder->NextStep();
    int closing = layer::UnansweredMessageBoxResult(type);
    if (!step || step->kind != StepKind::Answer || !(step->text.empty() || ContainsText(text, step->text))) {
        from = " (unanswered)";
        return closing;
    }
    const Step& answer = state.recorder->TakeStep();
    // A taken step that names a button the box lacks is used up, and the box then answers as if
    // closed.
    if (BoxHasButton(type, answer.answer)) {
        from = FromStep(answer);
        return answer.answer;
    }
    from = " (step " + std::to_string(answer.line) + " has no such button)";
    return closing;
}

}  // namespace

int QtHost::MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type)
{
    State& s = *state_;
    // After Close the recorder answers alone, with no window shown.
    if (s.closed) return s.recorder->MessageBox(owner, text, caption, type);
    std::string line = "message " + Quote(caption) + " " + MessageBoxKind(type) + " " + Quote(text) + " -> ";
    std::string from = " (user)";
    // Without replay, planned stays 0, and the click loop below does not run.
    int planned = s.replay ? Planned(s, text, type, from) : 0;

    QMessageBox box(s.OwnerWidget(owner));
    box.setWindowTitle(FromCp932(caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(FromCp932(text));
    box.setIcon(IconOf(type));
    box.setWindowModality(Qt::ApplicationModal);
    if (type & (MB_TOPMOST | MB_SYSTEMMODAL)) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (const BoxButton& b : ButtonsOf(type))
        buttons.emplace_back(box.addButton(QString::fromUtf16(b.text), b.role), b.id);
    // MB_DEFBUTTON bits of 0x200 give index 2. An index beyond the buttons, such as the third
    // button of a two-button box, leaves Qt's own default.
    size_t chosenDefault = (type & kDefaultButtonMask) >> 8;
    if (chosenDefault < buttons.size())
        box.setDefaultButton(static_cast<QPushButton*>(buttons[chosenDefault].first));
    // Cancel is the Escape button when present. A one-button box escapes with its only button.
    for (const auto& [button, id] : buttons)
        if (id == IDCANCEL || buttons.size() == 1) box.setEscapeButton(button);

    int answer = 0;
    // answer stays 0 until a click maps the clicked button to its ID.
    QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&](QAbstractButton* clicked) {
        for (const auto& [button, id] : buttons)
            if (button == clicked) answer = id;
    });
    box.show();
    box.raise();
    box.activateWindow();
    if (s.replay) {
        // Waiting for exposure makes the click land on a box that is on screen. The wait's result
        // is not used.
        static_cast<void>(QTest::qWaitForWindowExposed(&box));
        for (const auto& [button, id] : buttons)
            if (id == planned) Click(button);
    }
    // The loop ends on a click or when the box is closed some other way. Closing leaves answer 0,
    // which becomes the unanswered result.
    s.RunUntil([&] { return answer != 0 || !box.isVisible(); });
    if (answer == 0) answer = layer::UnansweredMessageBoxResult(type);
    s.Note(line + AnswerName(answer) + from);
    return answer;
}

}  // namespace ui::qt
