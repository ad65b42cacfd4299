// The built-in behaviour of windows and of the control classes: text,
// buttons, edits, progress bars, list views and tooltips, and the default
// close handling of top-level windows.
#include <algorithm>
#include <cstring>
#include <utility>

#include <win32/controls.h>
#include <win32/error.h>
#include <win32/sjis.h>

#include "window_private.h"

using layer::WindowChange;
using layer::WindowState;
using layer::detail::Event;
using layer::detail::FindWindowRecord;
using layer::detail::Notify;
using layer::detail::WindowRecord;

namespace {

bool IsClass(const WindowRecord& record, const char* name)
{
    return record.state.className == name;
}

// Both radio types count here, so group unchecking also clears plain BS_RADIOBUTTON siblings,
// although only BS_AUTORADIOBUTTON checks itself on a click.
bool IsRadio(const WindowRecord& record)
{
    DWORD type = record.state.style & BS_TYPEMASK;
    return IsClass(record, WC_BUTTON) && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

// The host is notified on every call, even when the new state equals the old one.
void SetCheck(WindowRecord& record, UINT check)
{
    record.state.check = check;
    Notify(Event(WindowChange::CheckChanged, record.state.hwnd, static_cast<int32_t>(check)));
}

// The radio buttons of a group run from a sibling marked WS_GROUP up to the
// next one so marked; checking one unchecks the others.
void UncheckGroupSiblings(const WindowRecord& record)
{
    auto siblings = layer::ChildWindows(record.state.parent);
    auto self = std::find(siblings.begin(), siblings.end(), record.state.hwnd);
    if (self == siblings.end()) return;
    auto first = self;
    while (first != siblings.begin() && !(FindWindowRecord(*first)->state.style & WS_GROUP)) --first;
    auto last = self + 1;
    while (last != siblings.end() && !(FindWindowRecord(*last)->state.style & WS_GROUP)) ++last;
    for (auto it = first; it != last; ++it) {
        WindowRecord* sibling = FindWindowRecord(*it);
        // Only radios that are not already unchecked get SetCheck, so no events are sent for them;
        // checkboxes in the range are untouched.
        if (it != self && IsRadio(*sibling) && sibling->state.check != BST_UNCHECKED)
            SetCheck(*sibling, BST_UNCHECKED);
    }
}

LRESULT Click(WindowRecord& record)
{
    // Disabled buttons and group boxes ignore the click entirely, with no BN_CLICKED to the
    // parent.
    if (!record.state.enabled) return 0;
    DWORD type = record.state.style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) return 0;
    HWND hwnd = record.state.hwnd;
    // A click takes the focus, as the mouse would.
    SetFocus(hwnd);
    // The record is looked up again by handle because SetFocus can send focus messages to other
    // windows; the earlier reference is not used after this point.
    WindowRecord* button = FindWindowRecord(hwnd);
    // If the button is gone after the focus change, nothing further happens and the parent is not
    // told.
    if (!button) return 0;
    if (type == BS_AUTOCHECKBOX)
        SetCheck(*button, button->state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    // Cycles 0 → 1 → 2 → 0, that is unchecked, checked, indeterminate and back.
    if (type == BS_AUTO3STATE) SetCheck(*button, (button->state.check + 1) % 3);
    if (type == BS_AUTORADIOBUTTON) {
        SetCheck(*button, BST_CHECKED);
        UncheckGroupSiblings(*button);
    }
    // Push buttons and the manual check and radio types reach here with their check unchanged;
    // they only send BN_CLICKED.
    layer::detail::NotifyParentCommand(*button, BN_CLICKED);
    return 0;
}

LRESULT ButtonProc(WindowRecord& record, UINT message, WPARAM wParam, bool& handled)
{
    switch (message) {
        case BM_GETCHECK:
            return record.state.check;
        case BM_SETCHECK:
            SetCheck(record, static_cast<UINT>(wParam));
            return 0;
        case BM_GETSTATE:
            // Only the check value is reported; no pushed or focus bits are kept.
            return record.state.check;
        case BM_CLICK:
            return Click(record);
        case BM_SETSTATE:
        case BM_SETSTYLE:
        // Accepted and ignored, returning 0.
        case BM_SETIMAGE:
            return 0;
        default:
            // Unknown messages fall back to DefWindowProcA's general handling of text and close.
            handled = false;
            return 0;
    }
}

LRESULT EditProc(WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    switch (message) {
        case EM_LIMITTEXT:
            // A limit of 0 means no limit was set; EM_GETLIMITTEXT then reports 30000.
            record.state.textLimit = static_cast<int>(wParam);
            return 0;
        case EM_GETLIMITTEXT:
            return record.state.textLimit ? record.state.textLimit : 30000;
        case EM_SETSEL: {
            int length = static_cast<int>(record.state.text.size());
            int start = static_cast<int>(static_cast<intptr_t>(wParam));
            int end = static_cast<int>(lParam);
            // A negative start becomes 0 and a negative end means the end of the text, so (0, -1)
            // selects everything. With "hello" (5 bytes), (2, 99) gives 2..5. Start is not forced
            // to be at most end.
            record.selectionStart = start < 0 ? 0 : std::min(start, length);
            record.selectionEnd = end < 0 ? length : std::min(end, length);
            return 0;
        }
        case EM_GETSEL:
            // Either out pointer may be null; each one given receives the full position.
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(record.selectionStart);
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(record.selectionEnd);
            // The return value packs both positions into 16-bit halves, so positions above 65535
            // are only correct through the out pointers.
            return static_cast<LRESULT>(
                MAKELPARAM(static_cast<WORD>(record.selectionStart), static_cast<WORD>(record.selectionEnd)));
        case EM_SCROLLCARET:
            return TRUE;
        case EM_SETREADONLY:
            record.state.style =
                wParam ? (record.state.style | ES_READONLY) : (record.state.style & ~ES_READONLY);
            return TRUE;
        case WM_SETFOCUS:
            // Focus changes are passed on to the parent as edit notifications.
            layer::detail::NotifyParentCommand(record, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            layer::detail::NotifyParentCommand(record, EN_KILLFOCUS);
            return 0;
        default:
            handled = false;
            return 0;
    }
}

void ProgressMoved(WindowRecord& record, int64_t position)
{
    WindowState& s = record.state;
    // Clamps into [low, max(low, high)], so a reversed range pins the position to low. Range
    // 0..100 and 150 gives 100; range 50..10 always gives 50. The host is notified even if the
    // position did not move.
    s.position =
        static_cast<int>(std::clamp<int64_t>(position, s.rangeLow, std::max(s.rangeLow, s.rangeHigh)));
    Notify(Event(WindowChange::ProgressPosition, s.hwnd, s.position));
}

void ProgressRanged(WindowRecord& record, int low, int high)
{
    WindowState& s = record.state;
    s.rangeLow = low;
    s.rangeHigh = high;
    // The current position is clamped again into the new range, with the same reversed-range rule,
    // but no position event is sent for that.
    s.position = std::clamp(s.position, low, std::max(low, high));
    layer::WindowEvent event = Event(WindowChange::ProgressRange, s.hwnd);
    event.low = low;
    event.high = high;
    Notify(event);
}

LRESULT ProgressProc(WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    WindowState& s = record.state;
    // Captured before any change, because each setter below returns the position it replaced.
    int previous = s.position;
    switch (message) {
        case PBM_SETRANGE: {
            // The old range is returned as two 16-bit halves, for PBM_SETRANGE32 as well.
            LRESULT old = MAKELPARAM(static_cast<WORD>(s.rangeLow), static_cast<WORD>(s.rangeHigh));
            // The new bounds are the unsigned 16-bit halves of lParam, so this form cannot set
            // negative bounds.
            ProgressRanged(record, LOWORD(static_cast<uintptr_t>(lParam)),
                           HIWORD(static_cast<uintptr_t>(lParam)));
            return old;
        }
        case PBM_SETRANGE32: {
            LRESULT old = MAKELPARAM(static_cast<WORD>(s.rangeLow), static_cast<WORD>(s.rangeHigh));
            // The low bound comes from wParam and the high bound from lParam.
            ProgressRanged(record, static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam));
            return old;
        }
        case PBM_GETRANGE:
            if (lParam) {
                auto* range = reinterpret_cast<int*>(lParam);
                range[0] = s.rangeLow;
                range[1] = s.rangeHigh;
            }
            // A nonzero wParam asks for the low bound, zero for the high; the int pair is filled
            // only when lParam is given.
            return wParam ? s.rangeLow : s.rangeHigh;
        case PBM_SETPOS:
            ProgressMoved(record, static_cast<int>(static_cast<intptr_t>(wParam)));
            return previous;
        case PBM_DELTAPOS:
            ProgressMoved(record,
                          static_cast<int64_t>(previous) + static_cast<int>(static_cast<intptr_t>(wParam)));
            return previous;
        case PBM_SETSTEP: {
            int old = s.step;
            s.step = static_cast<int>(static_cast<intptr_t>(wParam));
            Notify(Event(WindowChange::ProgressStep, s.hwnd, s.step));
            return old;
        }
        case PBM_STEPIT:
            // Adds the stored step, which is set only by PBM_SETSTEP.
            ProgressMoved(record, static_cast<int64_t>(previous) + s.step);
            return previous;
        case PBM_GETPOS:
            return s.position;
        default:
            handled = false;
            return 0;
    }
}

LRESULT StaticProc(WindowRecord& record, UINT message, WPARAM wParam, bool& handled)
{
    switch (message) {
        case STM_SETICON: {
            HICON previous = record.state.icon;
            // The handle is taken from the low 32 bits of wParam; the old handle is returned.
            record.state.icon = HICON(static_cast<uint32_t>(wParam));
            return static_cast<LRESULT>(previous.value);
        }
        case STM_GETICON:
            return static_cast<LRESULT>(record.state.icon.value);
        default:
            handled = false;
            return 0;
    }
}

// The built-in behaviour of the control classes; `handled` is false for a
// message the class does not know.
LRESULT ControlProc(WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    // Set first so each class procedure only has to clear it for messages it does not know.
    handled = true;
    if (IsClass(record, WC_BUTTON)) return ButtonProc(record, message, wParam, handled);
    if (IsClass(record, WC_EDIT)) return EditProc(record, message, wParam, lParam, handled);
    if (IsClass(record, PROGRESS_CLASS)) return ProgressProc(record, message, wParam, lParam, handled);
    if (IsClass(record, WC_STATIC)) return StaticProc(record, message, wParam, handled);
    if (layer::detail::IsMdiClient(record))
        return layer::detail::MdiClientProc(record, message, wParam, handled);
    handled = false;
    return 0;
}

WindowRecord* ListRecord(HWND list)
{
    WindowRecord* record = FindWindowRecord(list);
    // Returns null both for unknown handles and for windows of another class, so the list
    // functions fail on non-list windows.
    return record && IsClass(*record, WC_LISTVIEW) ? record : nullptr;
}

WindowRecord* TooltipRecord(HWND tooltip)
{
    WindowRecord* record = FindWindowRecord(tooltip);
    return record && IsClass(*record, TOOLTIPS_CLASS) ? record : nullptr;
}

// The top-level window that holds `hwnd` (itself when it is not a child).
HWND TopLevel(HWND hwnd)
{
    for (;;) {
        WindowRecord* record = FindWindowRecord(hwnd);
        // Stops at a window that is not WS_CHILD or whose parent is not a known window. Unknown
        // handles are returned as given.
        if (!record || !(record->state.style & WS_CHILD) || !FindWindowRecord(record->state.parent))
            return hwnd;
        hwnd = record->state.parent;
    }
}

}  // namespace

namespace layer::detail {

void NotifyParentCommand(const WindowRecord& record, UINT code)
{
    HWND parent = record.state.parent;
    HWND self = record.state.hwnd;
    // The control id is cut to 16 bits to fit the low word of wParam; the code goes in the high
    // word and the sender's handle in lParam.
    WORD id = static_cast<WORD>(record.state.id);
    // No WM_COMMAND is sent when the parent is not a known window.
    if (FindWindowRecord(parent))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, static_cast<WORD>(code)),
                     static_cast<LPARAM>(self.value));
}

}  // namespace layer::detail

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* record = FindWindowRecord(hwnd);
    // Unknown windows get 0 for every message.
    if (!record) return 0;
    bool handled = false;
    // Class behaviour runs first; only messages a control class did not handle reach the general
    // cases below.
    LRESULT result = ControlProc(*record, message, wParam, lParam, handled);
    if (handled) return result;
    switch (message) {
        case WM_SETTEXT: {
            // A null lParam clears the text.
            record->state.text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            layer::WindowEvent event = Event(WindowChange::TextChanged, hwnd);
            event.text = record->state.text;
            Notify(event);
            // Edits also send EN_CHANGE to their parent, after the host has seen the new text.
            if (IsClass(*record, WC_EDIT)) layer::detail::NotifyParentCommand(*record, EN_CHANGE);
            return TRUE;
        }
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<char*>(lParam);
            // A zero-size buffer gets nothing written, not even a terminator.
            if (!buffer || wParam == 0) return 0;
            // One byte of the buffer is kept for the terminator; SjisCutLength decides how many
            // text bytes fit in the rest.
            size_t length = layer::SjisCutLength(record->state.text, static_cast<size_t>(wParam) - 1);
            std::memcpy(buffer, record->state.text.data(), length);
            buffer[length] = '\0';
            return static_cast<LRESULT>(length);
        }
        case WM_GETTEXTLENGTH:
            // The length is in bytes of the stored text.
            return static_cast<LRESULT>(record->state.text.size());
        case WM_CLOSE:
            // A dialog closes through its cancel command; other windows go away.
            if (IsClass(*record, WC_DIALOG))
                SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            else
                DestroyWindow(hwnd);
            return 0;
        case WM_SYSKEYDOWN:
            // GetKeyState is negative while the key is down, so only Alt+F4 closes, and it closes
            // the top-level window holding the focus target rather than a child control.
            if (static_cast<int>(wParam) == VK_F4 && GetKeyState(VK_MENU) < 0)
                SendMessageA(TopLevel(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits of a system command are masked off before comparing.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(hwnd, WM_CLOSE, 0, 0);
            return 0;
        default:
            return 0;
    }
}

namespace layer {

int ListInsertColumn(HWND list, int index, std::string_view heading, int format, int width)
{
    WindowRecord* record = ListRecord(list);
    if (!record || index < 0) return -1;
    auto& columns = record->state.columns;
    // An index past the end appends. With 3 columns, index 10 inserts at 3 and returns 3.
    index = std::min(index, static_cast<int>(columns.size()));
    columns.insert(columns.begin() + index, ListColumn{std::string(heading), width, format});
    return index;
}

int ListInsertRow(HWND list, int index, std::string_view text)
{
    WindowRecord* record = ListRecord(list);
    if (!record || index < 0) return -1;
    auto& rows = record->state.rows;
    index = std::min(index, static_cast<int>(rows.size()));
    // The row's text becomes its first cell, and the row starts unchecked.
    rows.insert(rows.begin() + index, ListRow{{std::string(text)}, false});
    return index;
}

bool ListSetCell(HWND list, int row, int column, std::string_view text)
{
    WindowRecord* record = ListRecord(list);
    if (!record || row < 0 || column < 0 || row >= static_cast<int>(record->state.rows.size())) return false;
    auto& cells = record->state.rows[static_cast<size_t>(row)].cells;
    // Setting a column beyond the row's cells grows it; any gaps become empty strings.
    if (cells.size() <= static_cast<size_t>(column)) cells.resize(static_cast<size_t>(column) + 1);
    cells[static_cast<size_t>(column)] = std::string(text);
    return true;
}

std::string ListCell(HWND list, int row, int column)
{
    WindowRecord* record = ListRecord(list);
    // Out-of-range rows or columns give an empty string, the same as an empty cell.
    if (!record || row < 0 || column < 0 || row >= static_cast<int>(record->state.rows.size())) return {};
    const auto& cells = record->state.rows[static_cast<size_t>(row)].cells;
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : std::string();
}

bool ListSetCheck(HWND list, int row, bool checked)
{
    WindowRecord* record = ListRecord(list);
    if (!record || row < 0 || row >= static_cast<int>(record->state.rows.size())) return false;
    record->state.rows[static_cast<size_t>(row)].checked = checked;
    return true;
}

bool ListGetCheck(HWND list, int row)
{
    WindowRecord* record = ListRecord(list);
    if (!record || row < 0 || row >= static_cast<int>(record->state.rows.size())) return false;
    return record->state.rows[static_cast<size_t>(row)].checked;
}

int ListRowCount(HWND list)
{
    WindowRecord* record = ListRecord(list);
    return record ? static_cast<int>(record->state.rows.size()) : 0;
}

bool ListDeleteAllRows(HWND list)
{
    WindowRecord* record = ListRecord(list);
    if (!record) return false;
    record->state.rows.clear();
    return true;
}

DWORD ListSetExStyle(HWND list, DWORD mask, DWORD style)
{
    WindowRecord* record = ListRecord(list);
    if (!record) return 0;
    DWORD previous = record->state.listExStyle;
    // A zero mask means every bit. With previous 0x5, mask 0x4 and style 0, the new style is 0x1.
    if (mask == 0) mask = 0xFFFFFFFFu;
    record->state.listExStyle = (previous & ~mask) | (style & mask);
    return previous;
}

DWORD ListGetExStyle(HWND list)
{
    WindowRecord* record = ListRecord(list);
    return record ? record->state.listExStyle : 0;
}

bool SetControlColors(HWND control, std::optional<COLORREF> text, std::optional<COLORREF> back,
                      std::optional<COLORREF> frame)
{
    WindowRecord* record = FindWindowRecord(control);
    if (!record) return false;
    // Only the colours supplied are changed; an empty optional leaves the old value, so this
    // cannot clear a colour.
    if (text) record->state.textColor = text;
    if (back) record->state.backColor = back;
    if (frame) record->state.frameColor = frame;
    return true;
}

bool SetWindowImage(HWND control, std::string image)
{
    WindowRecord* record = FindWindowRecord(control);
    if (!record) return false;
    record->state.image = std::move(image);
    return true;
}

bool TooltipSetText(HWND tooltip, HWND tool, std::string_view text)
{
    WindowRecord* record = TooltipRecord(tooltip);
    if (!record) return false;
    auto& tools = record->state.tools;
    // Each tool has one entry; setting its text again replaces it in place and keeps the order.
    auto found =
        std::find_if(tools.begin(), tools.end(), [tool](const auto& entry) { return entry.first == tool; });
    if (found == tools.end())
        tools.emplace_back(tool, std::string(text));
    else
        found->second = std::string(text);
    // The host is notified on every set, changed or not.
    WindowEvent event = detail::Event(WindowChange::TooltipText, tooltip);
    event.other = tool;
    event.text = std::string(text);
    detail::Notify(event);
    return true;
}

std::optional<std::string> TooltipText(HWND tooltip, HWND tool)
{
    WindowRecord* record = TooltipRecord(tooltip);
    if (!record) return std::nullopt;
    for (const auto& [window, text] : record->state.tools)
        if (window == tool) return text;
    return std::nullopt;
}

int TooltipCount(HWND tooltip)
{
    WindowRecord* record = TooltipRecord(tooltip);
    return record ? static_cast<int>(record->state.tools.size()) : 0;
}

}  // namespace layer

COLORREF GetSysColor(int index)
{
    // Only three indexes have colours; every other index gives 0.
    switch (index) {
        case COLOR_BTNSHADOW:
            return RGB(160, 160, 160);
        case COLOR_INFOTEXT:
            return RGB(0, 0, 0);
        case COLOR_INFOBK:
            return RGB(255, 255, 225);
        default:
            return 0;
    }
}
