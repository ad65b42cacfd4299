// The direct-menu panel: a window of buttons, one per task of its table,
// made over the holder's client area. A click reaches the holder window as
// message 3032, the way the direct-menu library reports it.
#include <sharedground/frame_mgrs.h>

#include <memory>
#include <string>

#include <mfc/controls.h>
#include <mfc/wnd.h>
#include <win32/call_record.h>

namespace {

// One entry of the panel table: a number that serves as both the button's control id and the value
// sent on a click, plus its label.
struct PanelButton {
    int32_t number;  // group x 1000 + task
    const char* text;
};

// The tasks the panel offers, in the order they are laid out.
constexpr PanelButton kPanelButtons[] = {
    {1179, "仕訳日記帳"},
    {1010, "新規作成"},
    {1011, "データ選択"},
    {1014, "データバックアップ"},
    {1023, "ダイレクトメニュー表示・消去"},
    {1024, "終了"},
};

// The height of the caption row and of each button.
constexpr int kButtonHeight = 24;
// The caption's control id is kept apart from the button ids, which are all 1010 or higher.
constexpr UINT kCaptionId = 1;

class DMenuPanel : public CWnd {
public:
    DMenuPanel()
    {
        for (const PanelButton& button : kPanelButtons) {
            const int32_t number = button.number;
            // The number is captured by value, so each button's click reports its own entry.
            MapControl(BN_CLICKED, static_cast<UINT>(number), [number] { ClDMenuMgr::ClickButton(number); });
        }
    }
    std::vector<std::unique_ptr<CButton>> buttons;
    CStatic caption;
};

struct PanelState {
    std::unique_ptr<DMenuPanel> panel;
    // The holder window that receives clicks, set only by SetDMenuHandle and not by InitiateDMenu.
    HWND handle = nullptr;
    int32_t focusType = 0;
    std::string caption;
    std::string period;
};

PanelState& Panel()
{
    // Never deleted, so the panel state lasts for the whole process.
    static auto* state = new PanelState();
    return *state;
}

// The caption line: the data text, then the period.
std::string CaptionLine()
{
    // A caption "A" with period "B" gives "A  B"; with an empty period, only the caption is shown.
    return Panel().period.empty() ? Panel().caption : Panel().caption + "  " + Panel().period;
}

}  // namespace

int32_t ClDMenuMgr::InitiateDMenu(CWnd* parent, const RECT* rect, int32_t mode)
{
    // The mode is recorded before the checks, so failed calls are recorded too.
    layer::RecordCall("ClDMenuMgr::InitiateDMenu " + std::to_string(mode));
    if (!parent || !rect) return -1;
    auto panel = std::make_unique<DMenuPanel>();
    // If creation fails, -1 is returned and any earlier panel stays in place.
    if (!panel->Create("DMenuPanel", "操作ナビ", WS_CHILD | WS_VISIBLE, *rect, parent, 0)) return -1;
    // The caption fills the top row, 600 wide. The buttons stack below it, 200 wide, so the first
    // spans 24–48 and the sixth 144–168.
    panel->caption.Create(CaptionLine().c_str(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, kButtonHeight),
                          panel.get(), kCaptionId);
    int top = kButtonHeight;
    for (const PanelButton& button : kPanelButtons) {
        auto& control = panel->buttons.emplace_back(std::make_unique<CButton>());
        control->Create(button.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                        CRect(0, top, 200, top + kButtonHeight), panel.get(),
                        static_cast<UINT>(button.number));
        top += kButtonHeight;
    }
    // Replacing the stored panel destroys any earlier one.
    Panel().panel = std::move(panel);
    return 0;
}

int32_t ClDMenuMgr::SetDMenu_ReArrangeFocusType(int32_t type)
{
    layer::RecordCall("ClDMenuMgr::SetDMenu_ReArrangeFocusType " + std::to_string(type));
    // The type is only stored; nothing here reads it back.
    Panel().focusType = type;
    return 0;
}

int32_t ClDMenuMgr::SetDMenuHandle(HWND window)
{
    // Records "window" or "null" rather than the handle value, so records do not depend on
    // addresses.
    layer::RecordCall(window ? "ClDMenuMgr::SetDMenuHandle window" : "ClDMenuMgr::SetDMenuHandle null");
    Panel().handle = window;
    return 0;
}

HWND ClDMenuMgr::GetDMenuHandle()
{
    return Panel().handle;
}

int32_t ClDMenuMgr::SetDMenu_DataInfoCaption(const char* caption, const char* period)
{
    // The caption and period are stored even without a panel, and a panel made later shows them.
    Panel().caption = caption ? caption : "";
    Panel().period = period ? period : "";
    // Kept, not recorded: the caption is read back (GetDataInfoCaption).
    if (Panel().panel && Panel().panel->caption.m_hWnd)
        Panel().panel->caption.SetWindowText(CaptionLine().c_str());
    return 0;
}

std::string ClDMenuMgr::GetDataInfoCaption()
{
    return Panel().caption;
}

std::string ClDMenuMgr::GetDataInfoPeriod()
{
    return Panel().period;
}

std::vector<int32_t> ClDMenuMgr::PanelButtons()
{
    std::vector<int32_t> numbers;
    for (const PanelButton& button : kPanelButtons) numbers.push_back(button.number);
    return numbers;
}

BOOL ClDMenuMgr::ClickButton(int32_t number)
{
    // Without a live holder window, nothing is sent and FALSE is returned.
    if (!Panel().handle || !::IsWindow(Panel().handle)) return FALSE;
    bool known = false;
    // Only numbers from the panel table are passed on.
    for (const PanelButton& button : kPanelButtons) known = known || button.number == number;
    if (!known) return FALSE;
    ::SendMessageA(Panel().handle, UM_DMBUTTONCLICKED, static_cast<WPARAM>(number), 0);
    return TRUE;
}

// The panel goes with the library.
int32_t ClDMenuMgr::Free_DirectMenuDLL()
{
    layer::RecordCall("ClDMenuMgr::Free_DirectMenuDLL");
    // Destroys the panel but keeps the caption, period and holder handle.
    Panel().panel.reset();
    return 0;
}
