// Buttons: push buttons, check boxes, radio buttons and group boxes. Qt
// shows them; the layer decides their state: a click goes to the layer as
// BM_CLICK (which checks, unchecks the group's other radio buttons and tells
// the parent BN_CLICKED), and the widget then shows what the layer holds,
// with the picture the program set on it (a logo button) as its icon.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <win32/controls.h>

#include "controls.h"
#include "text.h"

namespace ui::qt {
namespace {

DWORD TypeOf(const layer::WindowState& state)
{
    return state.style & BS_TYPEMASK;
}

void Click(HWND hwnd)
{
    InputScope input;
    SendMessageA(hwnd, BM_CLICK, 0, 0);
}

class ButtonMirror : public ControlMirror {
public:
    ButtonMirror(HWND hwnd, QAbstractButton* button) : ControlMirror(hwnd, button), button_(button)
    {
        QObject::connect(button, &QAbstractButton::clicked, button, [hwnd] { Click(hwnd); });
    }

    void Sync(const layer::WindowState& state) override
    {
        if (state.text != text_) {
            text_ = state.text;
            button_->setText(FromCp932(text_));
        }
        if (state.image != image_) {
            image_ = state.image;
            QPixmap picture = LoadPicture(image_);
            button_->setIcon(picture);
            button_->setIconSize(picture.size());
        }
        Qt::CheckState check = state.check == BST_CHECKED         ? Qt::Checked
                               : state.check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                                  : Qt::Unchecked;
        if (auto* box = qobject_cast<QCheckBox*>(button_)) {
            if (box->checkState() != check) {
                QSignalBlocker quiet(box);
                box->setCheckState(check);
            }
        } else if (button_->isCheckable() && button_->isChecked() != (check == Qt::Checked)) {
            QSignalBlocker quiet(button_);
            button_->setChecked(check == Qt::Checked);
        }
        if (auto* push = qobject_cast<QPushButton*>(button_))
            push->setDefault(TypeOf(state) == BS_DEFPUSHBUTTON);
    }

    QString ShownText() const override { return WithoutMnemonic(button_->text()); }
    int TextMargin() const override
    {
        QStyle* style = button_->style();
        if (qobject_cast<QPushButton*>(button_))
            return 2 * (style->pixelMetric(QStyle::PM_ButtonMargin) / 2 +
                        style->pixelMetric(QStyle::PM_DefaultFrameWidth));
        bool radio = qobject_cast<QRadioButton*>(button_) != nullptr;
        return style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth) +
               style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                        : QStyle::PM_CheckBoxLabelSpacing);
    }

private:
    QAbstractButton* button_;
    std::string text_ = "\x01";
    std::string image_;
};

// A group box is drawn behind the controls it frames; it takes no input.
class GroupMirror : public ControlMirror {
public:
    GroupMirror(HWND hwnd, QGroupBox* box) : ControlMirror(hwnd, box), box_(box) {}
    void Sync(const layer::WindowState& state) override
    {
        if (state.text == text_) return;
        text_ = state.text;
        box_->setTitle(FromCp932(text_));
    }
    QString ShownText() const override { return WithoutMnemonic(box_->title()); }
    int TextMargin() const override { return 16; }

private:
    QGroupBox* box_;
    std::string text_ = "\x01";
};

}  // namespace

std::unique_ptr<ControlMirror> MakeButton(const layer::WindowState& state, QWidget* parent)
{
    switch (TypeOf(state)) {
        case BS_GROUPBOX: {
            auto* box = new QGroupBox(parent);
            box->setFocusPolicy(Qt::NoFocus);
            box->lower();
            return std::make_unique<GroupMirror>(state.hwnd, box);
        }
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: {
            auto* box = new QCheckBox(parent);
            box->setTristate(TypeOf(state) == BS_3STATE || TypeOf(state) == BS_AUTO3STATE);
            return std::make_unique<ButtonMirror>(state.hwnd, box);
        }
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: {
            // The layer keeps the group: Qt must not uncheck on its own.
            auto* radio = new QRadioButton(parent);
            radio->setAutoExclusive(false);
            return std::make_unique<ButtonMirror>(state.hwnd, radio);
        }
        default: {
            auto* push = new QPushButton(parent);
            push->setAutoDefault(false);
            return std::make_unique<ButtonMirror>(state.hwnd, push);
        }
    }
}

}  // namespace ui::qt
