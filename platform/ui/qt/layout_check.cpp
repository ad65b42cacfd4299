// The layout checks of a dialog as the host shows it: every control inside
// the client area, no two overlapping where the template keeps them apart,
// every character in the dialog font, every text whole in its control, and
// Tab walking the tab stops in the template's order.
#include <QApplication>
#include <QFontMetrics>

#include <cmath>
#include <cstdio>

#include <win32/controls.h>

#include "dialog_window.h"
#include "host_state.h"
#include "replay.h"
#include "text.h"

namespace ui::qt {
namespace {

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

std::string Name(HWND hwnd)
{
    return "control " + std::to_string(GetDlgCtrlID(hwnd));
}

// Returns true when the rectangles share no area. Edges that touch count as apart: a.right 10 and
// b.left 10 are apart.
bool Apart(const RECT& a, const RECT& b)
{
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

// Characters below U+0020 are not looked up. Each missing character adds a problem per occurrence,
// so a repeated one is reported repeatedly.
void CheckGlyphs(const QString& text, const QFont& font, const std::string& where,
                 std::vector<std::string>& problems)
{
    QFontMetrics metrics(font);
    for (char32_t c : text.toUcs4()) {
        if (c < 0x20 || metrics.inFontUcs4(c)) continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        problems.push_back(where + ": the font has no " + code);
    }
}

// Reports text cut off in its on-screen rectangle `at`. Line edits are checked for glyphs only.
void CheckText(const ControlMirror& mirror, const QRect& at, std::vector<std::string>& problems)
{
    QString text = mirror.ShownText();
    QWidget* widget = mirror.Widget();
    CheckGlyphs(text, widget->font(), Name(mirror.Window()), problems);
    if (text.isEmpty() || qobject_cast<const QWidget*>(widget)->inherits("QLineEdit")) return;
    QFontMetrics metrics(widget->font());
    // This is the width of the whole text on one line, plus the control's margin.
    int needed = metrics.horizontalAdvance(text) + mirror.TextMargin();
    // A wrapping control needs ceil(needed / width) lines: needed 250 in width 100 gives 3 lines,
    // which must fit in 3 line heights. The max with 1 keeps a zero width from dividing by zero.
    int lines = mirror.Wraps()
                    ? static_cast<int>(std::ceil(static_cast<double>(needed) / std::max(1, at.width())))
                    : 1;
    bool cut = mirror.Wraps() ? lines * metrics.height() > at.height()
                              : needed > at.width() || metrics.height() > at.height();
    if (cut)
        problems.push_back(Name(mirror.Window()) + " \"" + Utf8(text) + "\" is cut: it needs " +
                           std::to_string(needed) + "x" + std::to_string(metrics.height()) +
                           " pixels, it has " + std::to_string(at.width()) + "x" +
                           std::to_string(at.height()));
}

// Tab stops are controls with WS_TABSTOP that are enabled and visible in the dialog, taken in
// Mirrors order. At least two stops and a live session are needed, because Tab is pressed through
// the session.
void CheckTabOrder(DialogWindow& window, std::vector<std::string>& problems)
{
    std::vector<HWND> stops;
    for (ControlMirror* mirror : window.Mirrors()) {
        auto state = layer::GetWindowState(mirror->Window());
        if (state && (state->style & WS_TABSTOP) && state->enabled && mirror->Widget()->isVisibleTo(&window))
            stops.push_back(mirror->Window());
    }
    if (stops.size() < 2 || !window.Session()) return;
    // The layer's focus is saved here and restored after the walk.
    HWND before = GetFocus();
    {
        InputScope input;
        SetFocus(stops.front());
    }
    // One Tab is pressed per stop, so the last press must wrap to the first: with 3 stops, i = 3
    // expects stops[0]. Only the first wrong step is reported, since after it the focus is no
    // longer where the loop expects.
    for (size_t i = 1; i <= stops.size(); ++i) {
        QWidget* focus = window.focusWidget();
        PressKey(focus ? focus : &window, VK_TAB, false, false, false);
        HWND reached = WindowOfWidget(window.focusWidget());
        HWND expected = stops[i % stops.size()];
        if (reached == expected) continue;
        problems.push_back("Tab from " + Name(stops[i - 1]) + " reaches " +
                           (reached ? Name(reached) : "nothing") + ", the template's order says " +
                           Name(expected));
        break;
    }
    InputScope input;
    SetFocus(before);
}

}  // namespace

// Returns one line per problem, and empty when the layout passes. SyncAll runs first so the
// widgets show the layer's current state.
std::vector<std::string> QtHost::LayoutProblems(HWND dialog)
{
    DialogWindow* window = state_->WindowOf(dialog);
    if (!window) return {"the host shows no dialog " + std::to_string(dialog.value)};
    state_->SyncAll();
    std::vector<std::string> problems;
    CheckGlyphs(window->windowTitle(), window->font(), "the caption", problems);
    QRect client = window->rect();
    auto mirrors = window->Mirrors();
    std::vector<QRect> placed;
    for (ControlMirror* mirror : mirrors) {
        QWidget* widget = mirror->Widget();
        // Positions are in dialog coordinates. Hidden widgets are also placed, so indexes in
        // `placed` match `mirrors` in the overlap loop.
        QRect at(widget->mapTo(window, QPoint(0, 0)), widget->size());
        placed.push_back(at);
        if (!widget->isVisibleTo(window)) continue;
        if (!client.contains(at))
            problems.push_back(Name(mirror->Window()) + " lies outside the client area");
        CheckText(*mirror, at, problems);
    }
    for (size_t i = 0; i < mirrors.size(); ++i) {
        for (size_t j = i + 1; j < mirrors.size(); ++j) {
            if (!mirrors[i]->Widget()->isVisibleTo(window) || !mirrors[j]->Widget()->isVisibleTo(window))
                continue;
            if (!placed[i].intersects(placed[j])) continue;
            auto a = layer::GetWindowState(mirrors[i]->Window());
            auto b = layer::GetWindowState(mirrors[j]->Window());
            // Only an overlap the template lacks is a problem. Controls whose layer rectangles
            // already overlap may overlap on screen.
            if (a && b && Apart(a->rect, b->rect))
                problems.push_back(Name(mirrors[i]->Window()) + " and " + Name(mirrors[j]->Window()) +
                                   " overlap on the screen, not in the template");
        }
    }
    CheckTabOrder(*window, problems);
    return problems;
}

}  // namespace ui::qt
