// The splash window a program shows while it starts: a frameless window
// above the others, at the place and size the program gave it, showing its
// picture, or the program's name when the picture's file is missing or no
// BMP. It lives from the layer window's creation to its destruction.
#pragma once

#include <QWidget>

#include <win32/window_host.h>

namespace ui::qt {

class SplashWindow : public QWidget {
public:
    explicit SplashWindow(const layer::WindowState& state);
};

}  // namespace ui::qt
