// The splash window: its picture (or the name) in a frameless window.
#include "splash_window.h"

#include <QLabel>
#include <QPixmap>

#include "controls.h"
#include "text.h"

namespace ui::qt {

// A top-level, frameless splash window kept on top, placed at the layer window's rectangle (width
// right - left, height bottom - top).
SplashWindow::SplashWindow(const layer::WindowState& state)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    MarkWidget(this, state.hwnd);
    setWindowTitle(FromCp932(state.text));
    const RECT& at = state.rect;
    setGeometry(at.left, at.top, at.right - at.left, at.bottom - at.top);
    // The label fills the whole window; when the picture cannot be loaded it shows the window's
    // text instead.
    auto* shown = new QLabel(this);
    shown->setGeometry(rect());
    shown->setAlignment(Qt::AlignCenter);
    QPixmap picture = LoadPicture(state.image);
    if (picture.isNull())
        shown->setText(FromCp932(state.text));
    else
        shown->setPixmap(picture);
}

}  // namespace ui::qt
