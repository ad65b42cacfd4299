// CStatusBar and CToolBar: child windows of the frame whose panes and
// buttons are kept in the object.
#include <mfc/bars.h>

#include <cstring>
#include <map>

#include <mfc/frame.h>
#include <mfc/resources.h>
#include <ui/dialog_host.h>
#include <win32/message.h>
#include <win32/sjis.h>

namespace {

// The map is built on first use and never deleted, so registrations made from other static
// initializers find it ready and it outlives static destruction.
std::map<UINT, std::vector<UINT>>& ToolBarResources()
{
    static auto* resources = new std::map<UINT, std::vector<UINT>>();
    return *resources;
}

// Characters of a Shift_JIS text: a pane's width counts what is shown.
int CharacterCount(const std::string& text)
{
    int count = 0;
    // The index steps by whole characters, so a double-byte character counts once: "NUM" gives 3,
    // and a text of two double-byte characters (4 bytes) gives 2.
    for (size_t i = 0; i < text.size(); i += layer::SjisCharLength(text, i)) ++count;
    return count;
}

// The lock indicators' texts belong to the class library's own resources.
const layer::StringResource kIndicatorTexts[] = {
    {ID_INDICATOR_KANA, "KANA"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
};

// A namespace-scope object, so it is constructed during static initialization, before any
// SetIndicators call looks these ids up with FindStringResource.
const layer::StringTableRegistration kIndicatorRegistration(kIndicatorTexts);

// GetItemRect and HitTest lay the bar out with these pixel sizes. For ids {1, 0, 2}, button 1
// spans x 0 to 23, the separator (id 0) spans 23 to 31, and button 2 spans 31 to 54, each 22 high.
constexpr int kButtonWidth = 23;
constexpr int kSeparatorWidth = 8;
constexpr int kBarHeight = 22;

// The bytes of a pane's text its window answers: as many as a length in
// the low word holds, never half a double-byte character.
size_t AnsweredLength(const std::string& text)
{
    // 0xFFFF is the largest length the low word of the answer can carry.
    return layer::SjisCutLength(text, 0xFFFF);
}

// A host that draws the frame shows the change.
void Tell(ui::FramePart part)
{
    // Every change to panes or buttons goes through here so the host redraws that part. Calls that
    // find nothing changed return before reaching it.
    ui::CurrentHost().FrameChanged(part);
}

}  // namespace

void layer::RegisterToolBarResource(UINT id, std::vector<UINT> buttons)
{
    // A second registration under the same id replaces the earlier button list. An id of 0 in the
    // list becomes a separator.
    ToolBarResources()[id] = std::move(buttons);
}

BOOL CControlBar::CreateBar(const char* className, CWnd* parent, DWORD style, UINT id)
{
    // Only the alignment, gripper, tooltip, flyby and dynamic-size bits are kept as the bar's own
    // style; all other bits are dropped here.
    barStyle_ = style & (CBRS_ALIGN_ANY | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    // Of the window bits, only WS_VISIBLE comes from the caller, and WS_CHILD is always set. The
    // window starts with an empty rectangle.
    const DWORD windowStyle = (style & (WS_VISIBLE | WS_CHILD)) | WS_CHILD;
    return Create(className, "", windowStyle, RECT{}, parent, id);
}

CStatusBar::CStatusBar()
{
    // Both answer the text's length in the low word (the type word is 0);
    // SB_GETTEXTA also copies the text with its NUL into lParam. A text
    // longer than the low word holds is answered cut, the same by both, so
    // that a buffer sized by the length takes the text.
    MapMessage(SB_GETTEXTLENGTHA, [this](WPARAM pane, LPARAM) -> LRESULT {
        const int index = static_cast<int>(pane);
        // An out-of-range pane answers 0, the same as an empty text.
        if (index < 0 || index >= GetCount()) return 0;
        return static_cast<LRESULT>(AnsweredLength(panes_[static_cast<size_t>(index)].text));
    });
    MapMessage(SB_GETTEXTA, [this](WPARAM pane, LPARAM buffer) -> LRESULT {
        const int index = static_cast<int>(pane);
        // A bad index or a null buffer answers 0 and writes nothing. Otherwise the buffer must
        // hold length + 1 bytes, because the NUL is written after the text.
        if (index < 0 || index >= GetCount() || buffer == 0) return 0;
        const std::string& text = panes_[static_cast<size_t>(index)].text;
        const size_t length = AnsweredLength(text);
        std::memcpy(reinterpret_cast<char*>(buffer), text.data(), length);
        reinterpret_cast<char*>(buffer)[length] = '\0';
        return static_cast<LRESULT>(length);
    });
}

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateBar("msctls_statusbar32", parent, style, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    // The panes are built in a local vector, so a failed lookup leaves the current panes_
    // untouched.
    std::vector<Pane> panes;
    for (int i = 0; i < count; ++i) {
        Pane pane;
        pane.id = ids[i];
        if (pane.id != ID_SEPARATOR) {
            auto text = layer::FindStringResource(pane.id);
            // A single id with no string resource fails the whole call.
            if (!text) return FALSE;
            // The pane is as wide as its text has characters: "SCRL" gives 4. A separator keeps
            // Pane's default width.
            pane.width = CharacterCount(*text);
        } else if (i == 0) {
            pane.style = SBPS_STRETCH;
        }
        panes.push_back(std::move(pane));
    }
    panes_ = std::move(panes);
    Tell(ui::FramePart::StatusBar);
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    // With duplicate ids, the first matching pane wins. An absent id gives -1.
    for (size_t i = 0; i < panes_.size(); ++i)
        if (panes_[i].id == id) return static_cast<int>(i);
    return -1;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    // An out-of-range index is ignored silently, and nothing is reported.
    if (index < 0 || index >= GetCount()) return;
    Pane& pane = panes_[static_cast<size_t>(index)];
    if (pane.id == id && pane.style == style && pane.width == width) return;
    pane.id = id;
    pane.style = style;
    pane.width = width;
    Tell(ui::FramePart::StatusBar);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    // For an out-of-range index, the three outputs keep whatever values the caller passed in.
    if (index < 0 || index >= GetCount()) return;
    const Pane& pane = panes_[static_cast<size_t>(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return index < 0 || index >= GetCount() ? 0 : panes_[static_cast<size_t>(index)].style;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    if (index < 0 || index >= GetCount() || panes_[static_cast<size_t>(index)].style == style) return;
    panes_[static_cast<size_t>(index)].style = style;
    Tell(ui::FramePart::StatusBar);
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text, BOOL)
{
    // The third argument is ignored. A null text is stored as empty, and an unchanged text returns
    // TRUE without a redraw.
    if (index < 0 || index >= GetCount()) return FALSE;
    std::string& shown = panes_[static_cast<size_t>(index)].text;
    std::string now = text == nullptr ? "" : text;
    if (shown == now) return TRUE;
    shown = std::move(now);
    Tell(ui::FramePart::StatusBar);
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    // An out-of-range index yields an empty string rather than failing.
    if (index < 0 || index >= GetCount()) return CString();
    return CString(panes_[static_cast<size_t>(index)].text.c_str());
}

CToolBar::CToolBar()
{
    MapMessage(WM_LBUTTONDOWN, [this](WPARAM, LPARAM at) -> LRESULT {
        // The coordinates pass through int16_t so that points left of or above the bar stay
        // negative instead of becoming large positive values.
        const int index = HitTest(POINT{static_cast<int16_t>(LOWORD(at)), static_cast<int16_t>(HIWORD(at))});
        // A click on a separator (HitTest gives -1) or on a disabled button does nothing, so held_
        // stays -1.
        if (index >= 0 && buttons_[static_cast<size_t>(index)].enabled) Press(index, true);
        return 0;
    });
    MapMessage(WM_LBUTTONUP, [this](WPARAM, LPARAM at) -> LRESULT {
        // held_ is copied first because Press(held, false) resets it to -1.
        const int held = held_;
        // A release with no button held, for example after a press on a separator, is ignored.
        if (held < 0) return 0;
        Press(held, false);
        const int index = HitTest(POINT{static_cast<int16_t>(LOWORD(at)), static_cast<int16_t>(HIWORD(at))});
        // Released elsewhere, or disabled while held: no command.
        if (index != held || !buttons_[static_cast<size_t>(index)].enabled) return 0;
        // The command reaches the parent as WM_COMMAND, with the id cut to 16 bits, notification
        // code 0 and lParam 0. A bar without a parent sends nothing.
        if (CWnd* frame = GetParent())
            frame->SendMessage(WM_COMMAND,
                               MAKEWPARAM(static_cast<WORD>(buttons_[static_cast<size_t>(index)].id), 0), 0);
        return 0;
    });
}

void CToolBar::Press(int index, bool down)
{
    // At most one button is held at a time; a release clears held_ to -1.
    held_ = down ? index : -1;
    buttons_[static_cast<size_t>(index)].pressed = down;
    Tell(ui::FramePart::ToolBar);
}

RECT CToolBar::GetItemRect(int index) const
{
    // The loop adds widths up to and including index. A negative index gives {0, 0, 0, 22}; an
    // index past the end gives the last item's rectangle. For {1, 0, 2}, index 2 gives left 31 and
    // right 54.
    RECT rect{0, 0, 0, kBarHeight};
    for (int i = 0; i < static_cast<int>(buttons_.size()) && i <= index; ++i) {
        rect.left = rect.right;
        rect.right += buttons_[static_cast<size_t>(i)].id == 0 ? kSeparatorWidth : kButtonWidth;
    }
    return rect;
}

int CToolBar::HitTest(POINT at) const
{
    // Points above or below the bar's 22 pixels never hit anything.
    if (at.y < 0 || at.y >= kBarHeight) return -1;
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        RECT rect = GetItemRect(i);
        // A point on a separator gives -1 instead of the separator's index, so separators cannot
        // be pressed.
        if (at.x >= rect.left && at.x < rect.right) return buttons_[static_cast<size_t>(i)].id == 0 ? -1 : i;
    }
    return -1;
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, UINT id)
{
    // The control style is only stored here; CreateBar filters the window and bar bits.
    controlStyle_ = controlStyle;
    return CreateBar("ToolbarWindow32", parent, style, id);
}

BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    auto found = ToolBarResources().find(resourceId);
    // An unregistered id returns FALSE and keeps the current buttons.
    if (found == ToolBarResources().end()) return FALSE;
    buttons_.clear();
    // held_ is reset because the index it held may not exist in the new list.
    held_ = -1;
    for (UINT id : found->second) buttons_.push_back(Button{id});
    Tell(ui::FramePart::ToolBar);
    return TRUE;
}

void CToolBar::UpdateButtonStates()
{
    // Only a CFrameWnd parent is asked about commands; with any other parent, the states stay as
    // they are.
    auto* frame = dynamic_cast<CFrameWnd*>(GetParent());
    if (frame == nullptr) return;
    bool changed = false;
    for (Button& button : buttons_) {
        if (button.id == 0) continue;
        // check stays -1 unless CommandEnabled sets it, and only the value 1 marks a button
        // checked.
        int check = -1;
        const bool enabled = frame->CommandEnabled(button.id, &check);
        // Changes are collected so that a whole pass makes at most one report, and only when some
        // enabled or checked state differs.
        changed = changed || enabled != button.enabled || (check == 1) != button.checked;
        button.enabled = enabled;
        button.checked = check == 1;
    }
    if (changed) Tell(ui::FramePart::ToolBar);
}

void CFrameWnd::DockControlBar(CControlBar* bar)
{
    // A null bar is ignored. Otherwise docking only clears the floating flag and makes the
    // ShowFloatingFrame(TRUE) call; no placement is computed here.
    if (bar == nullptr) return;
    bar->SetFloating(FALSE);
    bar->ShowFloatingFrame(TRUE);
}
