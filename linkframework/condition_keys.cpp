// The keys of the conditions dialogs.
#include <linkframework/condition_fields.h>
#include <linkframework/condition_keys.h>

#include <win32/window.h>

// GetKeyState's high bit is set while the key is down, as of the message being handled.
bool Held(int virtualKey)
{
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

bool NoModifierHeld()
{
    return !Held(VK_SHIFT) && !Held(VK_CONTROL) && !Held(VK_MENU);
}

bool OnlyAltHeld()
{
    return Held(VK_MENU) && !Held(VK_SHIFT) && !Held(VK_CONTROL);
}

namespace {

// The stop's control that is `target`, or null.
CWnd* ControlOf(const StEnterStop& stop, HWND target)
{
    // Matches by window handle, so only a control listed in the stop is found.
    for (CWnd* control : stop.controls)
        if (control->m_hWnd == target) return control;
    return nullptr;
}

// Enabled, and so is what the stop needs.
bool Usable(const StEnterStop& stop, const CWnd& control)
{
    return control.IsWindowEnabled() && (stop.needs == nullptr || stop.needs->IsWindowEnabled());
}

// Focus goes to the stop's first control; an edit field also gets its whole text selected.
void EnterStop(CDialog& dialog, const StEnterStop& stop)
{
    CWnd* first = stop.controls.front();
    if (auto* edit = dynamic_cast<CEdit*>(first))
        FocusEditField(dialog, *edit);
    else
        dialog.GotoDlgCtrl(first);
}

}  // namespace

// Appends three stops after `leading`. The path field has no action and needs the browse button
// enabled. The browse button runs `browse`, and the execute button runs `execute`.
std::vector<StEnterStop> WithOutputStops(std::vector<StEnterStop> leading, CEdit& path, CButton& browseButton,
                                         std::function<void()> browse, CButton& executeButton,
                                         std::function<void()> execute)
{
    leading.push_back({{&path}, {}, &browseButton});
    leading.push_back({{&browseButton}, std::move(browse)});
    leading.push_back({{&executeButton}, std::move(execute)});
    return leading;
}

// The first stop holding `target` decides the outcome. A stop with an action runs it only when it
// is usable, but the key is consumed either way. A stop without an action moves focus to the next
// usable stop, skipping disabled ones; if none follows, focus stays. FALSE only when no stop holds
// `target`, leaving Enter to the dialog.
BOOL FollowEnterChain(CDialog& dialog, HWND target, std::span<const StEnterStop> stops)
{
    for (size_t at = 0; at < stops.size(); ++at) {
        const StEnterStop& stop = stops[at];
        CWnd* control = ControlOf(stop, target);
        if (control == nullptr) continue;
        if (stop.action) {
            if (Usable(stop, *control)) stop.action();
            return TRUE;
        }
        for (size_t next = at + 1; next < stops.size(); ++next) {
            if (!Usable(stops[next], *stops[next].controls.front())) continue;
            EnterStop(dialog, stops[next]);
            break;
        }
        return TRUE;
    }
    return FALSE;
}

// Only key presses without Shift, Ctrl or Alt count. F12 executes from any control. `stops` is
// called at each Enter.
BOOL HandleConditionKeys(CDialog& dialog, const MSG& msg, const EnterStops& stops,
                         const std::function<void()>& execute)
{
    if (msg.message != WM_KEYDOWN || !NoModifierHeld()) return FALSE;
    if (msg.wParam == static_cast<WPARAM>(VK_F12)) {
        execute();
        return TRUE;
    }
    if (msg.wParam != static_cast<WPARAM>(VK_RETURN)) return FALSE;
    return FollowEnterChain(dialog, msg.hwnd, stops());
}
