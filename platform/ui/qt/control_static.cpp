// Labels. A static's text is shown as the dialog manager draws it: from the
// top, wrapped when it is taller than one line, "&X" underlining X.
#include <QLabel>

#include <win32/controls.h>

#include "controls.h"
#include "text.h"

namespace ui::qt {
namespace {

// The text as rich text with its marked letter underlined.
QString Marked(const QString& text)
{
    QString html;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one(text[i]);
        if (text[i] == u'&' && i + 1 < text.size()) {
            one = QString(text[++i]);
            if (one != u"&") {
                html += QStringLiteral("<u>") + one.toHtmlEscaped() + QStringLiteral("</u>");
                continue;
            }
        }
        html += one.toHtmlEscaped();
    }
    return html;
}

class StaticMirror : public ControlMirror {
public:
    StaticMirror(HWND hwnd, QLabel* label) : ControlMirror(hwnd, label), label_(label) {}

    void Sync(const layer::WindowState& state) override
    {
        DWORD align = state.style & 0x3;
        Qt::Alignment across = align == SS_CENTER  ? Qt::AlignHCenter
                               : align == SS_RIGHT ? Qt::AlignRight
                                                   : Qt::AlignLeft;
        label_->setAlignment(across | Qt::AlignTop);
        label_->setFrameStyle((state.style & SS_SUNKEN) ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        label_->setWordWrap(label_->height() >= 2 * label_->fontMetrics().height());
        if (state.text == text_) return;
        text_ = state.text;
        shown_ = FromCp932(text_);
        if (shown_.contains(u'&')) {
            label_->setTextFormat(Qt::RichText);
            label_->setText(Marked(shown_));
        } else {
            label_->setTextFormat(Qt::PlainText);
            label_->setText(shown_);
        }
    }

    QString ShownText() const override { return WithoutMnemonic(shown_); }
    int TextMargin() const override { return 2 * label_->frameWidth(); }
    bool Wraps() const override { return label_->wordWrap(); }

private:
    QLabel* label_;
    std::string text_ = "\x01";
    QString shown_;
};

}  // namespace

std::unique_ptr<ControlMirror> MakeStatic(const layer::WindowState& state, QWidget* parent)
{
    return std::make_unique<StaticMirror>(state.hwnd, new QLabel(parent));
}

}  // namespace ui::qt
