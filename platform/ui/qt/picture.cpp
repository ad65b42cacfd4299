// A dialog's or the main frame's picture as PNG, with a caption bar drawn
// above its client area (offscreen there is no window manager to draw one).
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "dialog_window.h"
#include "frame_window.h"
#include "host_state.h"
#include "splash_window.h"

namespace ui::qt {

namespace {

// The window's picture under a caption bar with its title.
bool SaveWithCaption(QWidget* window, const std::string& pngPath)
{
    QImage client = window->grab().toImage();
    QFont captionFont = window->font();
    captionFont.setBold(true);
    int bar = QFontMetrics(captionFont).height() + 10;
    QImage picture(client.width() + 2, client.height() + bar + 1, QImage::Format_RGB32);
    picture.fill(QColor(0x3a, 0x5f, 0x94));
    QPainter painter(&picture);
    painter.setFont(captionFont);
    painter.setPen(Qt::white);
    painter.drawText(QRect(8, 0, picture.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft,
                     window->windowTitle());
    painter.drawImage(1, bar, client);
    painter.end();
    return picture.save(QString::fromStdString(pngPath), "PNG");
}

}  // namespace

bool QtHost::SavePicture(HWND dialog, const std::string& pngPath)
{
    // A splash window has no caption: its picture is the window alone.
    if (auto splash = state_->splashes.find(dialog.value); splash != state_->splashes.end()) {
        QApplication::processEvents();
        return splash->second->grab().save(QString::fromStdString(pngPath), "PNG");
    }
    DialogWindow* window = state_->WindowOf(dialog);
    if (!window) return false;
    state_->SyncAll();
    return SaveWithCaption(window, pngPath);
}

bool QtHost::SaveFramePicture(const std::string& pngPath)
{
    if (!state_->frame) return false;
    state_->SyncAll();
    QApplication::processEvents();
    return SaveWithCaption(state_->frame.get(), pngPath);
}

}  // namespace ui::qt
