// What every control mirror shares: the widget's link to its layer window,
// and the choice of mirror by window class.
#include "controls.h"

#include <QFrame>
#include <QVariant>

#include <win32/controls.h>

namespace ui::qt {
namespace {

// MarkWidget writes this property name and WindowOfWidget reads it, so both must use the same name
// for a widget to lead back to its layer window.
constexpr char kWindowProperty[] = "ledgoraWindow";

// The mirror of any class MakeControl has no widget for. Sync leaves the frame alone, so the frame
// keeps only the geometry, visibility and enabling that the dialog or view sets on it.
class PlainControl : public ControlMirror {
public:
    using ControlMirror::ControlMirror;
    void Sync(const layer::WindowState&) override {}
};

}  // namespace

// Marking the widget here lets WindowOfWidget trace any mirror's widget back to its window.
ControlMirror::ControlMirror(HWND hwnd, QWidget* widget) : hwnd_(hwnd), widget_(widget)
{
    MarkWidget(widget, hwnd);
    // The program's menus are the only ones: no edit or list pops up Qt's own.
    widget->setContextMenuPolicy(Qt::NoContextMenu);
}

void MarkWidget(QWidget* widget, HWND hwnd)
{
    // The handle's numeric value is what is stored; WindowOfWidget reads it back as uint32_t.
    widget->setProperty(kWindowProperty, QVariant::fromValue(hwnd.value));
}

HWND WindowOfWidget(const QObject* object)
{
    // Climbs the parent chain, so a widget a mirror made inside its own widget resolves to the
    // nearest marked ancestor. A default HWND comes back when no ancestor is marked.
    for (; object; object = object->parent()) {
        QVariant value = object->property(kWindowProperty);
        if (value.isValid()) return HWND(value.value<uint32_t>());
    }
    return HWND();
}

QWidget* PlaceWidget(const layer::WindowState& state, QWidget* into, bool holds, std::vector<HWND>& order,
                     std::map<uint32_t, std::unique_ptr<ControlMirror>>& mirrors,
                     std::map<uint32_t, QWidget*>& holders)
{
    // Every placed window enters `order`, holders and tool tips included, so that Sync visits it
    // and Shows reports it.
    order.push_back(state.hwnd);
    if (holds) {
        auto* holder = new QWidget(into);
        MarkWidget(holder, state.hwnd);
        holders[state.hwnd.value] = holder;
        return holder;
    }
    // A tool tip keeps only its `order` entry. The dialog reads its texts from there and sets them
    // on the tools' widgets.
    if (state.className != TOOLTIPS_CLASS) mirrors[state.hwnd.value] = MakeControl(state, into);
    return nullptr;
}

QWidget* WidgetToPlaceIn(HWND parent, HWND window, QWidget* windowWidget,
                         const std::map<uint32_t, QWidget*>& holders)
{
    if (parent == window) return windowWidget;
    auto holder = holders.find(parent.value);
    return holder == holders.end() ? nullptr : holder->second;
}

QWidget* TakeWidget(HWND hwnd, std::vector<HWND>& order,
                    std::map<uint32_t, std::unique_ptr<ControlMirror>>& mirrors,
                    std::map<uint32_t, QWidget*>& holders)
{
    // std::erase drops every entry equal to `hwnd`, not just the first.
    std::erase(order, hwnd);
    QWidget* widget = nullptr;
    if (auto found = mirrors.find(hwnd.value); found != mirrors.end()) {
        widget = found->second->Widget();
        mirrors.erase(found);
    } else if (auto holder = holders.find(hwnd.value); holder != holders.end()) {
        widget = holder->second;
        holders.erase(holder);
    }
    // The widget is only hidden here; it stays a child of its parent until the caller deletes it.
    if (widget) widget->hide();
    return widget;
}

std::unique_ptr<ControlMirror> MakeControl(const layer::WindowState& state, QWidget* parent)
{
    // The class name is compared to each class in turn; the first match picks the mirror.
    if (state.className == WC_BUTTON) return MakeButton(state, parent);
    if (state.className == WC_EDIT) return MakeEdit(state, parent);
    if (state.className == WC_STATIC) return MakeStatic(state, parent);
    if (state.className == PROGRESS_CLASS) return MakeProgress(state, parent);
    if (state.className == WC_LISTVIEW) return MakeList(state, parent);
    // A class the host does not draw: a plain area, so that it still takes
    // its place.
    auto* frame = new QFrame(parent);
    return std::make_unique<PlainControl>(state.hwnd, frame);
}

}  // namespace ui::qt
