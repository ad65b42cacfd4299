// Dialog units as pixels. A template places its controls in dialog units: a
// quarter of the dialog font's average character width across, an eighth of
// its height down. The layer keeps rectangles at 1.5 pixels a unit (the
// 9-point font it assumes); on screen a unit is what the font really
// measures, so texts fit as the templates expect.
#pragma once

#include <QFont>
#include <QRect>

#include <win32/window.h>

namespace ui::qt {

struct BaseUnits {
    int across = 6;  // average character width in pixels (4 dialog units)
    int down = 12;   // character height in pixels (8 dialog units)
};

// The dialog font: 9 points, a Japanese sans-serif face (Noto Sans CJK JP
// where installed), as every template of the system asks for.
QFont DialogFont();
BaseUnits UnitsOf(const QFont& font);
BaseUnits DialogUnits();

// A rectangle in the layer's pixels as screen pixels, edge by edge, so that
// controls that touch in the template still touch.
QRect ToScreen(const RECT& layerRect, BaseUnits units = DialogUnits());
// Dialog units (as a template writes them) as screen pixels.
QRect UnitsToScreen(int x, int y, int width, int height, BaseUnits units = DialogUnits());

}  // namespace ui::qt
