// Keys and focus of the program's dialogs.
#include "key_routing.h"

#include <QApplication>
#include <QMouseEvent>

#include <win32/controls.h>

#include "dialog_window.h"
#include "frame_window.h"
#include "host_state.h"

namespace ui::qt {
namespace {

// Pairs a virtual-key code with the Qt key that stands for it. VirtualKey and QtKey both search
// the same pairs, one in each direction.
struct KeyPair {
    int virtualKey;
    Qt::Key key;
};

// Only keys with no arithmetic mapping are listed here. Digits, letters and F1 to F12 are
// converted by offset before this table is consulted. Each virtual key and each Qt key appears
// once, so a search in either direction finds a single pair.
constexpr KeyPair kKeys[] = {
    {VK_RETURN, Qt::Key_Return}, {VK_ESCAPE, Qt::Key_Escape},  {VK_TAB, Qt::Key_Tab},
    {VK_SPACE, Qt::Key_Space},   {VK_BACK, Qt::Key_Backspace}, {VK_DELETE, Qt::Key_Delete},
    {VK_INSERT, Qt::Key_Insert}, {VK_HOME, Qt::Key_Home},      {VK_END, Qt::Key_End},
    {VK_PRIOR, Qt::Key_PageUp},  {VK_NEXT, Qt::Key_PageDown},  {VK_LEFT, Qt::Key_Left},
    {VK_RIGHT, Qt::Key_Right},   {VK_UP, Qt::Key_Up},          {VK_DOWN, Qt::Key_Down},
};

// Returns null when the object is not a widget, or when its top-level window is not a
// DialogWindow.
DialogWindow* DialogOf(QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget ? dynamic_cast<DialogWindow*>(widget->window()) : nullptr;
}

// A key event goes to the focus widget and, when ignored, up to its
// parents: only its first receiver hands it to the layer.
bool FirstReceiver(DialogWindow& dialog, QObject* watched)
{
    QWidget* focus = dialog.focusWidget();
    // With no focus widget, the dialog itself counts as the first receiver.
    return watched == (focus ? focus : &dialog);
}

// Makes the layer's focus follow a Qt focus change. It is skipped while State::SyncFocus moves
// Qt's focus to match the layer, so the two never chase each other. It is also skipped for a
// widget with no layer window, a window that already has the focus, or a disabled one.
void TakeFocus(QObject* watched)
{
    State* state = ActiveState();
    if (!state || state->syncingFocus) return;
    HWND hwnd = WindowOfWidget(watched);
    if (!hwnd || GetFocus() == hwnd || !IsWindowEnabled(hwnd)) return;
    InputScope input;
    SetFocus(hwnd);
}

// Returns true when the event is consumed. A missing or ended session swallows every key, so
// nothing reaches a dialog that is going away. A key with no virtual code goes to Qt untouched.
bool RouteKey(DialogWindow& dialog, QObject* watched, QKeyEvent& event)
{
    DialogSession* session = dialog.Session();
    if (!session || session->Ended()) return true;
    Qt::KeyboardModifiers mods = event.modifiers();
    int key = event.key();
    int virtualKey = VirtualKey(key, mods);
    if (virtualKey == 0) return false;
    // The layer's focus moves to the receiving widget first, so TryKey acts on the control the
    // user sees focused.
    TakeFocus(watched);
    InputScope input;
    // Key_Backtab counts as shifted even without the Shift modifier, so Shift+Tab reaches the
    // layer as VK_TAB with shift.
    bool shift = (mods & Qt::ShiftModifier) || key == Qt::Key_Backtab;
    if (session->TryKey(virtualKey, shift, (mods & Qt::ControlModifier) != 0, (mods & Qt::AltModifier) != 0))
        return true;
    // Keys the dialog manager owns never reach Qt's own handling.
    return virtualKey == VK_TAB || virtualKey == VK_RETURN || virtualKey == VK_ESCAPE;
}

// A right click on any control other than the dialog itself reaches the control's parent as
// WM_NOTIFY with NM_RCLICK.
void TellRightClick(QObject* watched, const QMouseEvent& event)
{
    HWND hwnd = WindowOfWidget(watched);
    if (!hwnd || layer::WindowClass(hwnd) == WC_DIALOG) return;
    // A press a child ignored reaches its parents too: the control hears it once.
    static std::pair<quint64, uint32_t> last;
    // A press with the same timestamp for the same window as the last one is dropped.
    if (last == std::pair{event.timestamp(), hwnd.value}) return;
    last = {event.timestamp(), hwnd.value};
    InputScope input;
    NMHDR header;
    header.hwndFrom = hwnd;
    // The control ID goes both in the header and in WPARAM, as WM_NOTIFY carries it.
    header.idFrom = static_cast<uintptr_t>(GetDlgCtrlID(hwnd));
    header.code = NM_RCLICK;
    SendMessageA(GetParent(hwnd), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

FrameWindow* FrameOf(QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget ? dynamic_cast<FrameWindow*>(widget->window()) : nullptr;
}

// A key at the frame goes to the program (its accelerators, then the window
// with the focus); only the receiver the key came to first hands it on.
bool RouteFrameKey(FrameWindow& frame, QObject* watched, QKeyEvent& event)
{
    QWidget* focus = frame.focusWidget();
    // Only the first receiver passes the key on. With no focus widget, that receiver is the frame.
    if (watched != (focus ? focus : &frame)) return false;
    FrameSession* session = frame.Session();
    Qt::KeyboardModifiers mods = event.modifiers();
    int virtualKey = VirtualKey(event.key(), mods);
    // Unlike RouteKey, any key with a code and a session is consumed, whatever Key does with it.
    if (!session || virtualKey == 0) return false;
    InputScope input;
    session->Key(virtualKey, (mods & Qt::ShiftModifier) != 0, (mods & Qt::ControlModifier) != 0,
                 (mods & Qt::AltModifier) != 0);
    return true;
}

}  // namespace

// Keypad digits map to VK_NUMPAD codes. Main-row digits and letters map to their ASCII codes:
// Key_7 without KeypadModifier gives '7', and Key_C gives 'C'. Keypad Enter and Backtab fold into
// Return and Tab. Anything else not in kKeys gives 0.
int VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey == Qt::Key_Enter) return VK_RETURN;
    if (qtKey == Qt::Key_Backtab) return VK_TAB;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (modifiers & Qt::KeypadModifier) ? VK_NUMPAD0 + (qtKey - Qt::Key_0)
                                                : '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + (qtKey - Qt::Key_F1);
    for (const KeyPair& pair : kKeys)
        if (pair.key == qtKey) return pair.virtualKey;
    return 0;
}

// The inverse of VirtualKey. For example, VK_NUMPAD3 gives Key_3 with KeypadModifier. A virtual
// key with no match stays Key_unknown.
QKeyCombination QtKey(int virtualKey, bool shift, bool control, bool alt)
{
    Qt::KeyboardModifiers mods;
    if (shift) mods |= Qt::ShiftModifier;
    if (control) mods |= Qt::ControlModifier;
    if (alt) mods |= Qt::AltModifier;
    Qt::Key key = Qt::Key_unknown;
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        key = static_cast<Qt::Key>(Qt::Key_0 + (virtualKey - VK_NUMPAD0));
        mods |= Qt::KeypadModifier;
    } else if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) {
        // Qt's codes for digits and letters equal their ASCII values, so the virtual key is cast
        // directly.
        key = static_cast<Qt::Key>(virtualKey);
    } else if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
        key = static_cast<Qt::Key>(Qt::Key_F1 + (virtualKey - VK_F1));
    } else {
        for (const KeyPair& pair : kKeys)
            if (pair.virtualKey == virtualKey) key = pair.key;
    }
    // Shift+Tab becomes Backtab, as Qt reports a real press, so a pressed key is routed like a
    // typed one.
    if (key == Qt::Key_Tab && shift) key = Qt::Key_Backtab;
    return QKeyCombination(mods, key);
}

// Installed on the application, this filter sees every widget's events. Returning true consumes
// the event.
bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
        // Accepting the override inside a dialog keeps Qt's shortcut handling from taking the key,
        // so it arrives as a KeyPress.
        case QEvent::ShortcutOverride:
            if (!DialogOf(watched)) return false;
            event->accept();
            return true;
        case QEvent::KeyPress: {
            // Frame windows are checked first, so a key in the frame never goes through dialog
            // routing.
            if (FrameWindow* frame = FrameOf(watched))
                return RouteFrameKey(*frame, watched, *static_cast<QKeyEvent*>(event));
            DialogWindow* dialog = DialogOf(watched);
            if (!dialog || !FirstReceiver(*dialog, watched)) return false;
            return RouteKey(*dialog, watched, *static_cast<QKeyEvent*>(event));
        }
        // Focus changes and right clicks are acted on but not consumed, so the widget still
        // handles them itself.
        case QEvent::FocusIn:
            if (DialogOf(watched)) TakeFocus(watched);
            return false;
        case QEvent::MouseButtonPress:
            if (DialogOf(watched) && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                TellRightClick(watched, *static_cast<QMouseEvent*>(event));
            return false;
        default:
            return false;
    }
}

}  // namespace ui::qt
