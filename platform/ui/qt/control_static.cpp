// Labels. A static's text is shown as the dialog manager draws it: from the
// top, wrapped when it is taller than one line, "&X" underlining X. A
// picture static (SS_BITMAP) shows its picture at its own size from the
// top left, and no text; nothing when its file is missing. An icon static
// (SS_ICON) shows the style's own picture of the standard icon it was
// given, at the system's icon size (32 pixels) or its own when smaller.
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QStyle>

#include <algorithm>
#include <string>
#include <utility>

#include <ui/picture_file.h>
#include <win32/controls.h>
#include <win32/cursor.h>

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

// The style's picture of a standard icon; null for a handle that names none.
QPixmap StandardIconPicture(HICON icon, int size)
{
    static const std::pair<const char*, QStyle::StandardPixmap> kPictures[] = {
        {"information", QStyle::SP_MessageBoxInformation}, {"warning", QStyle::SP_MessageBoxWarning},
        {"error", QStyle::SP_MessageBoxCritical},          {"question", QStyle::SP_MessageBoxQuestion},
        {"application", QStyle::SP_DesktopIcon},
    };
    std::string name = layer::SystemIconName(icon);
    for (const auto& [known, picture] : kPictures)
        if (name == known) return QApplication::style()->standardIcon(picture).pixmap(size, size);
    return QPixmap();
}

QString Css(COLORREF color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF).name();
}

// The colours the program chose for the label (text, back, frame), as a
// style sheet; empty when it chose none.
QString ColourSheet(const layer::WindowState& state)
{
    QString sheet;
    if (state.textColor) sheet += QStringLiteral("color: %1;").arg(Css(*state.textColor));
    if (state.backColor) sheet += QStringLiteral("background-color: %1;").arg(Css(*state.backColor));
    if (state.frameColor) sheet += QStringLiteral("border: 1px solid %1;").arg(Css(*state.frameColor));
    return sheet.isEmpty() ? sheet : QStringLiteral("QLabel {") + sheet + QStringLiteral("}");
}

}  // namespace

QPixmap LoadPicture(const std::string& image)
{
    QPixmap picture;
    if (auto file = PictureFile(image)) picture.load(QString::fromStdString(file->string()), "BMP");
    return picture;
}

namespace {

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
        if (QString sheet = ColourSheet(state); sheet != label_->styleSheet()) label_->setStyleSheet(sheet);
        if ((state.style & SS_TYPEMASK) == SS_BITMAP) {
            ShowPicture(state.image);
            return;
        }
        if ((state.style & SS_TYPEMASK) == SS_ICON) {
            ShowIcon(state.icon);
            return;
        }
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
    void ShowPicture(const std::string& image)
    {
        if (image == image_ && text_.empty()) return;
        image_ = image;
        text_.clear();
        shown_.clear();
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label_->setPixmap(LoadPicture(image));
    }

    void ShowIcon(HICON icon)
    {
        if (icon == icon_ && text_.empty()) return;
        icon_ = icon;
        text_.clear();
        shown_.clear();
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        constexpr int kIconSize = 32;
        int fits = std::min(label_->width(), label_->height());
        label_->setPixmap(StandardIconPicture(icon, fits > 0 ? std::min(kIconSize, fits) : kIconSize));
    }

    QLabel* label_;
    std::string text_ = "\x01";
    std::string image_;
    HICON icon_;
    QString shown_;
};

}  // namespace

std::unique_ptr<ControlMirror> MakeStatic(const layer::WindowState& state, QWidget* parent)
{
    return std::make_unique<StaticMirror>(state.hwnd, new QLabel(parent));
}

}  // namespace ui::qt
