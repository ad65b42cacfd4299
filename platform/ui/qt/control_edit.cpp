// Edits. Qt takes the typing; the layer holds the text. Each change the
// user makes becomes the edit's new text in the layer (its parent hears
// EN_CHANGE); a text the edit cannot hold is refused at the keystroke, as a
// real edit refuses it: more bytes than its limit, a non-digit in an
// ES_NUMBER edit, a character CP932 lacks.
#include <QLineEdit>
#include <QValidator>

#include <win32/controls.h>

#include "controls.h"
#include "text.h"

namespace ui::qt {
namespace {

constexpr int kDefaultLimit = 30000;

class EditRules : public QValidator {
public:
    using QValidator::QValidator;
    int limit = kDefaultLimit;
    bool digitsOnly = false;

    State validate(QString& input, int&) const override
    {
        auto bytes = ToCp932(input);
        if (!bytes || static_cast<int>(bytes->size()) > limit) return Invalid;
        if (digitsOnly && bytes->find_first_not_of("0123456789") != std::string::npos) return Invalid;
        return Acceptable;
    }
};

class EditMirror : public ControlMirror {
public:
    EditMirror(HWND hwnd, QLineEdit* edit)
        : ControlMirror(hwnd, edit), edit_(edit), rules_(new EditRules(edit))
    {
        edit->setValidator(rules_);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) { Typed(text); });
    }

    void Sync(const layer::WindowState& state) override
    {
        rules_->limit = state.textLimit > 0 ? state.textLimit : kDefaultLimit;
        rules_->digitsOnly = (state.style & ES_NUMBER) != 0;
        edit_->setReadOnly((state.style & ES_READONLY) != 0);
        edit_->setFrame((state.style & WS_BORDER) != 0);
        if (state.text == text_) return;
        text_ = state.text;
        // The program's own text is shown whole, even past the limit.
        QSignalBlocker quiet(edit_);
        edit_->setValidator(nullptr);
        edit_->setText(FromCp932(text_));
        edit_->setValidator(rules_);
    }

    QString ShownText() const override { return edit_->text(); }

private:
    void Typed(const QString& text)
    {
        auto bytes = ToCp932(text);
        if (!bytes) return;
        text_ = *bytes;
        InputScope input;
        SetWindowTextA(Window(), bytes->c_str());
        auto caret = ToCp932(text.left(edit_->cursorPosition()));
        auto at = static_cast<WPARAM>(caret ? caret->size() : bytes->size());
        SendMessageA(Window(), EM_SETSEL, at, static_cast<LPARAM>(at));
    }

    QLineEdit* edit_;
    EditRules* rules_;
    std::string text_ = "\x01";
};

}  // namespace

std::unique_ptr<ControlMirror> MakeEdit(const layer::WindowState& state, QWidget* parent)
{
    return std::make_unique<EditMirror>(state.hwnd, new QLineEdit(parent));
}

}  // namespace ui::qt
