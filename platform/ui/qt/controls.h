// A layer control shown as a Qt widget: made from the control's state,
// brought back to it whenever the host syncs, and handing what the user
// does to the layer (a click as BM_CLICK, typing as the edit's new text, a
// ticked row as LVN_ITEMCHANGED), so the program hears the notifications it
// would hear from real controls. One file per control family.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <win32/window_host.h>

namespace ui::qt {

class ControlMirror {
public:
    ControlMirror(HWND hwnd, QWidget* widget);
    virtual ~ControlMirror() = default;
    ControlMirror(const ControlMirror&) = delete;
    ControlMirror& operator=(const ControlMirror&) = delete;

    HWND Window() const { return hwnd_; }
    QWidget* Widget() const { return widget_; }
    // Brings the widget to the control's state: its text, check, range,
    // rows. Geometry, visibility and enabling are the dialog window's.
    virtual void Sync(const layer::WindowState& state) = 0;
    // The text the user reads on the control ("" when none), and the width
    // it needs beside it (an indicator, a frame), for the layout checks.
    virtual QString ShownText() const { return {}; }
    virtual int TextMargin() const { return 0; }
    // Whether the text may wrap onto more lines (labels).
    virtual bool Wraps() const { return false; }

private:
    HWND hwnd_;
    QWidget* widget_;
};

// The picture a control shows (WindowState::image); null when its file is
// missing or no BMP.
QPixmap LoadPicture(const std::string& image);

// The mirror of a control of any class, its widget a child of `parent`.
std::unique_ptr<ControlMirror> MakeControl(const layer::WindowState& state, QWidget* parent);

std::unique_ptr<ControlMirror> MakeButton(const layer::WindowState& state, QWidget* parent);
std::unique_ptr<ControlMirror> MakeEdit(const layer::WindowState& state, QWidget* parent);
std::unique_ptr<ControlMirror> MakeStatic(const layer::WindowState& state, QWidget* parent);
std::unique_ptr<ControlMirror> MakeProgress(const layer::WindowState& state, QWidget* parent);
std::unique_ptr<ControlMirror> MakeList(const layer::WindowState& state, QWidget* parent);

// Enters the window of `state` in a window's tables (its order, its control
// mirrors, its holders of windows), its widget made under `into`: a window
// that `holds` others gets an empty holder, returned for the caller to fill
// with them; any other window its control's mirror (none for a tool tip,
// which shows on the control it explains). Null when no holder was made.
QWidget* PlaceWidget(const layer::WindowState& state, QWidget* into, bool holds, std::vector<HWND>& order,
                     std::map<uint32_t, std::unique_ptr<ControlMirror>>& mirrors,
                     std::map<uint32_t, QWidget*>& holders);
// The widget a window made under `parent` goes into: `window` for its own
// children, else the holder of `parent`; null when `parent` is a control,
// which draws what lies in it.
QWidget* WidgetToPlaceIn(HWND parent, HWND window, QWidget* windowWidget,
                         const std::map<uint32_t, QWidget*>& holders);
// Takes the widget of `hwnd` out of a window's tables (its control mirror or
// its holder of windows) and hides it; the caller has it deleted when safe.
// Null when the tables have none.
QWidget* TakeWidget(HWND hwnd, std::vector<HWND>& order,
                    std::map<uint32_t, std::unique_ptr<ControlMirror>>& mirrors,
                    std::map<uint32_t, QWidget*>& holders);

// The layer window a widget stands for (its own, or its nearest holder's).
HWND WindowOfWidget(const QObject* object);
void MarkWidget(QWidget* widget, HWND hwnd);

// Marks where the user's input reaches the layer: when the outermost one
// ends, the host brings every window back to the layer's state (a click
// that checked a radio button unchecks its neighbours, a handler may
// disable a field).
class InputScope {
public:
    InputScope();
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;
};

}  // namespace ui::qt
