// Dialog units as pixels of the dialog font.
#include "template_layout.h"

#include <QFontMetrics>
#include <QStringList>

#include <cmath>

namespace ui::qt {
namespace {

// The layer's pixels back to the dialog units they were made from.
int LayerToUnits(int pixels)
{
    return static_cast<int>(std::lround(pixels * 2.0 / 3.0));
}

int Scale(int units, int base, int per)
{
    return static_cast<int>(std::lround(static_cast<double>(units) * base / per));
}

}  // namespace

QFont DialogFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans CJK"),
                      QStringLiteral("IPAexGothic"), QStringLiteral("sans-serif")});
    font.setPointSize(9);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

BaseUnits UnitsOf(const QFont& font)
{
    // The average width of the Latin letters, rounded as the dialog manager does.
    QFontMetrics metrics(font);
    int width =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(width / 26 + 1) / 2, metrics.height()};
}

BaseUnits DialogUnits()
{
    static const BaseUnits units = UnitsOf(DialogFont());
    return units;
}

QRect ToScreen(const RECT& r, BaseUnits units)
{
    int left = Scale(LayerToUnits(r.left), units.across, 4);
    int top = Scale(LayerToUnits(r.top), units.down, 8);
    int right = Scale(LayerToUnits(r.right), units.across, 4);
    int bottom = Scale(LayerToUnits(r.bottom), units.down, 8);
    return QRect(left, top, right - left, bottom - top);
}

QRect UnitsToScreen(int x, int y, int width, int height, BaseUnits units)
{
    int left = Scale(x, units.across, 4);
    int top = Scale(y, units.down, 8);
    return QRect(left, top, Scale(x + width, units.across, 4) - left, Scale(y + height, units.down, 8) - top);
}

}  // namespace ui::qt
