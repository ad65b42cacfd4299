// Keys and focus of the program's dialogs. A key pressed in one of them goes
// to the layer first, as a virtual key through the program's pre-translation
// chain and the dialog's own handling (Enter, Esc, F12, Tab, Alt+letter,
// Alt+F4); only a key nobody took reaches the Qt widget (a character typed
// into an edit). Qt's own shortcuts never fire there. The focus the user
// moves is the layer's focus (EN_KILLFOCUS and the like follow), and a
// right click tells the control's parent NM_RCLICK.
#pragma once

#include <QKeyEvent>
#include <QObject>

namespace ui::qt {

// The virtual-key code of a Qt key, 0 for a key the layer has no code for.
int VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);
// The Qt key and modifiers that press a virtual key.
QKeyCombination QtKey(int virtualKey, bool shift, bool control, bool alt);

class KeyRouter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui::qt
