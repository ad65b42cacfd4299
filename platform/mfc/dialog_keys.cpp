// The keys of dialogs and sheets: the pre-translation chain first, then what
// the dialog manager does with Enter, Esc, Tab and Space; focus movement.
#include <mfc/dialog.h>

#include <algorithm>
#include <cctype>
#include <iterator>

#include "mfc_private.h"

namespace {

bool IsPushButton(HWND hwnd)
{
    auto state = layer::GetWindowState(hwnd);
    if (!state || state->className != WC_BUTTON) return false;
    DWORD type = state->style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool IsClickable(HWND hwnd)
{
    auto state = layer::GetWindowState(hwnd);
    return state && state->className == WC_BUTTON && (state->style & BS_TYPEMASK) != BS_GROUPBOX;
}

// Whether the user sees the window: it and every parent up to the dialog.
bool Shown(HWND hwnd, HWND dialog)
{
    for (HWND at = hwnd; at; at = ::GetParent(at)) {
        auto state = layer::GetWindowState(at);
        if (!state) return false;
        if (at == dialog) return true;
        if (!state->visible) return false;
    }
    return false;
}

void Collect(HWND parent, HWND dialog, std::vector<HWND>& stops)
{
    for (HWND child : layer::ChildWindows(parent)) {
        auto state = layer::GetWindowState(child);
        if (!state || !state->visible) continue;
        if (state->className == WC_DIALOG) {
            Collect(child, dialog, stops);
            continue;
        }
        if (state->enabled && (state->style & WS_TABSTOP)) stops.push_back(child);
    }
}

// The id Enter sends: the default push button's, else IDOK.
int DefaultButton(HWND dialog, HWND& button)
{
    std::vector<HWND> all;
    for (HWND hwnd : layer::TabStops(dialog)) all.push_back(hwnd);
    for (HWND child : layer::ChildWindows(dialog)) all.push_back(child);
    for (HWND hwnd : all) {
        auto state = layer::GetWindowState(hwnd);
        if (state && state->className == WC_BUTTON && (state->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            Shown(hwnd, dialog)) {
            button = hwnd;
            return state->id;
        }
    }
    button = ::GetDlgItem(dialog, IDOK);
    return IDOK;
}

void SendCommand(HWND dialog, int id, HWND control)
{
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                   static_cast<LPARAM>(control.value));
}

// The letter or digit a text marks with "&" (upper case), 0 when none; "&&"
// is a plain ampersand. '&' is never a trail byte, so a byte walk finds it.
char Mnemonic(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        unsigned char next = static_cast<unsigned char>(text[i + 1]);
        if (next == '&') {
            ++i;
            continue;
        }
        if (std::isalnum(next)) return static_cast<char>(std::toupper(next));
        return 0;
    }
    return 0;
}

// Every window inside `parent`, depth first in creation order.
void Descendants(HWND parent, std::vector<HWND>& out)
{
    for (HWND child : layer::ChildWindows(parent)) {
        out.push_back(child);
        Descendants(child, out);
    }
}

// Alt+letter: the control whose text marks that letter. A button is clicked
// (a check box or radio button changes as with the mouse); a label or group
// box hands the focus to the next tab stop after it.
bool PressMnemonic(HWND dialog, char letter)
{
    std::vector<HWND> all;
    Descendants(dialog, all);
    for (size_t i = 0; i < all.size(); ++i) {
        auto state = layer::GetWindowState(all[i]);
        if (!state || state->className == WC_DIALOG || Mnemonic(state->text) != letter) continue;
        if (!Shown(all[i], dialog) || !state->enabled) continue;
        if (IsClickable(all[i])) {
            ::SendMessageA(all[i], BM_CLICK, 0, 0);
            return true;
        }
        for (size_t j = i + 1; j < all.size(); ++j) {
            auto next = layer::GetWindowState(all[j]);
            if (!next || !(next->style & WS_TABSTOP) || !next->enabled || !Shown(all[j], dialog)) continue;
            ::SetFocus(all[j]);
            if (next->className == WC_EDIT) ::SendMessageA(all[j], EM_SETSEL, 0, -1);
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace

namespace layer {

RECT DialogUnitsToPixels(int x, int y, int width, int height)
{
    return {x * 3 / 2, y * 3 / 2, (x + width) * 3 / 2, (y + height) * 3 / 2};
}

bool IsWithin(HWND hwnd, HWND ancestor)
{
    for (HWND at = hwnd; at && IsOwnWindow(at); at = ::GetParent(at))
        if (at == ancestor) return true;
    return false;
}

// The stop that follows (or, backwards, precedes) a focused control that is
// no stop itself, such as a radio button inside its group: the next one in
// the dialog's order, as the dialog manager moves from there.
static size_t StopBeside(HWND dialog, HWND focus, const std::vector<HWND>& stops, bool backwards)
{
    std::vector<HWND> order;
    Descendants(dialog, order);
    auto place = std::find(order.begin(), order.end(), focus);
    if (place == order.end()) return backwards ? stops.size() - 1 : 0;
    auto stopIndex = [&stops](HWND hwnd) {
        return std::find(stops.begin(), stops.end(), hwnd) - stops.begin();
    };
    if (backwards) {
        for (auto it = std::make_reverse_iterator(place); it != order.rend(); ++it)
            if (size_t i = static_cast<size_t>(stopIndex(*it)); i < stops.size()) return i;
        return stops.size() - 1;
    }
    for (auto it = place + 1; it != order.end(); ++it)
        if (size_t i = static_cast<size_t>(stopIndex(*it)); i < stops.size()) return i;
    return 0;
}

std::vector<HWND> TabStops(HWND dialog)
{
    std::vector<HWND> stops;
    Collect(dialog, dialog, stops);
    return stops;
}

HWND FirstTabStop(HWND dialog)
{
    auto stops = TabStops(dialog);
    return stops.empty() ? HWND() : stops.front();
}

void MoveFocus(HWND dialog, bool backwards)
{
    auto stops = TabStops(dialog);
    if (stops.empty()) return;
    HWND focus = ::GetFocus();
    auto at = std::find(stops.begin(), stops.end(), focus);
    size_t index = at == stops.end() ? StopBeside(dialog, focus, stops, backwards)
                   : backwards ? (static_cast<size_t>(at - stops.begin()) + stops.size() - 1) % stops.size()
                               : (static_cast<size_t>(at - stops.begin()) + 1) % stops.size();
    HWND next = stops[index];
    ::SetFocus(next);
    if (WindowClass(next) == WC_EDIT) ::SendMessageA(next, EM_SETSEL, 0, -1);
}

BOOL HandleDialogKey(HWND dialog, const MSG* msg)
{
    if (!msg || !IsOwnWindow(dialog)) return FALSE;
    if (msg->message == WM_SYSKEYDOWN) {
        int key = static_cast<int>(msg->wParam);
        bool letter = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
        return letter && PressMnemonic(dialog, static_cast<char>(key)) ? TRUE : FALSE;
    }
    if (msg->message != WM_KEYDOWN) return FALSE;
    HWND focus = ::GetFocus();
    if (focus && !IsWithin(focus, dialog)) focus = HWND();
    switch (static_cast<int>(msg->wParam)) {
        case VK_RETURN: {
            if (focus && IsPushButton(focus)) {
                if (::IsWindowEnabled(focus)) SendCommand(::GetParent(focus), ::GetDlgCtrlID(focus), focus);
                return TRUE;
            }
            HWND button;
            int id = DefaultButton(dialog, button);
            if (button && !::IsWindowEnabled(button)) return TRUE;
            SendCommand(button ? ::GetParent(button) : dialog, id, button);
            return TRUE;
        }
        case VK_ESCAPE:
            SendCommand(dialog, IDCANCEL, ::GetDlgItem(dialog, IDCANCEL));
            return TRUE;
        case VK_TAB:
            MoveFocus(dialog, GetKeyState(VK_SHIFT) < 0);
            return TRUE;
        case VK_SPACE:
            if (!focus || !IsClickable(focus)) return FALSE;
            ::SendMessageA(focus, BM_CLICK, 0, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

bool PressDialogKey(HWND dialog, int virtualKey, bool shift, bool control, bool alt)
{
    ScopedKeyModifiers held(shift, control, alt);
    HWND focus = ::GetFocus();
    if (!focus || !IsWithin(focus, dialog)) focus = dialog;
    MSG msg;
    msg.hwnd = focus;
    msg.message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    msg.wParam = static_cast<WPARAM>(virtualKey);
    msg.lParam = 1;
    if (CWnd::WalkPreTranslateTree(dialog, &msg)) return true;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
    // Only Alt+F4 has a default meaning for the control itself (it closes).
    return alt && virtualKey == VK_F4;
}

}  // namespace layer
