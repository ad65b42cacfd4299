// Pages 2 and 3 of the conditions sheet: one button per item.
#include <cstring>

#include <linkframework/condition_keys.h>
#include <win32/message.h>
#include <win32/window.h>

#include "collect_dlg.h"
#include "condition_entry_sheet.h"
#include "resource.h"

namespace statements::overview {

namespace {

// Width in pixels passed to SetMaxTipWidth, which also lets longer tips wrap onto several lines.
constexpr int kMaxTipWidth = 800;

// Pairs of dialog control id and item number, one pair per button. kMainNew has no button for
// control 1047 and, from control 1048 on, gives each control the next higher item number.
constexpr StItemButton kMainOld[] = {
    {1026, 2},  {1029, 4},  {1030, 5},  {1031, 6},  {1032, 7},  {1033, 8},  {1038, 9},
    {1039, 10}, {1040, 12}, {1041, 13}, {1042, 14}, {1043, 15}, {1046, 16}, {1047, 18},
    {1048, 21}, {1049, 22}, {1050, 23}, {1051, 24}, {1052, 25}, {1055, 26}, {1056, 27},
    {1057, 28}, {1058, 29}, {1061, 31}, {1063, 32}, {1064, 33}, {1065, 34},
};
constexpr StItemButton kMainNew[] = {
    {1026, 2},  {1029, 4},  {1030, 5},  {1031, 6},  {1032, 7},  {1033, 8},  {1038, 9},
    {1039, 10}, {1040, 12}, {1041, 13}, {1042, 14}, {1043, 15}, {1046, 16}, {1048, 22},
    {1049, 23}, {1050, 24}, {1051, 25}, {1052, 26}, {1055, 27}, {1056, 28}, {1057, 29},
    {1058, 30}, {1061, 32}, {1063, 33}, {1064, 34}, {1065, 35},
};
// The monthly pages use the same eight controls; the UG30 table numbers each item one higher.
constexpr StItemButton kMonthlyOld[] = {{1029, 36}, {1030, 37}, {1031, 38}, {1032, 39},
                                        {1033, 40}, {1034, 41}, {1035, 42}, {1036, 43}};
constexpr StItemButton kMonthlyNew[] = {{1029, 37}, {1030, 38}, {1031, 39}, {1032, 40},
                                        {1033, 41}, {1034, 42}, {1035, 43}, {1036, 44}};

}  // namespace

// buttons_ views one of the static tables above, so it stays valid for the page's life; each
// button's command calls OnItemButton with its own pair.
ClItemPage::ClItemPage(UINT templateId, std::span<const StItemButton> buttons, bool lastPage)
    : CPropertyPage(templateId), buttons_(buttons), lastPage_(lastPage)
{
    for (const StItemButton& button : buttons_)
        MapCommand(static_cast<UINT>(button.control), [this, button] { OnItemButton(button); });
}

ClCEPage2::ClCEPage2() : ClItemPage(IDD_PAGE_MAIN_ITEMS, kMainOld, false) {}
ClCEPage2UG30::ClCEPage2UG30() : ClItemPage(IDD_PAGE_MAIN_ITEMS, kMainNew, false) {}
ClCEPage3::ClCEPage3() : ClItemPage(IDD_PAGE_MONTHLY_ITEMS, kMonthlyOld, true) {}
ClCEPage3UG30::ClCEPage3UG30() : ClItemPage(IDD_PAGE_MONTHLY_ITEMS, kMonthlyNew, true) {}

BOOL ClItemPage::OnSetActive()
{
    if (sheet != nullptr) {
        // Next is off only on the last page; Back is always on.
        sheet->nextButton.EnableWindow(lastPage_ ? FALSE : TRUE);
        sheet->backButton.EnableWindow(TRUE);
    }
    return CPropertyPage::OnSetActive();
}

// Needs the sheet for the account texts; a button missing from the page's template gets no tip.
void ClItemPage::InitToolTips()
{
    if (sheet == nullptr) return;
    toolTips_.Create(this);
    toolTips_.Activate(TRUE);
    toolTips_.SetMaxTipWidth(kMaxTipWidth);
    for (const StItemButton& button : buttons_)
        if (CWnd* control = GetDlgItem(button.control))
            toolTips_.AddTool(control, sheet->GetAssignedAccountText(button.item));
}

// Empty when the control does not exist or has no tool.
CString ClItemPage::ToolTipText(int control) const
{
    CString text;
    if (CWnd* window = GetDlgItem(control)) toolTips_.GetText(text, window);
    return text;
}

// The dialog may change the item's assignments, so the tip is refreshed from the sheet after it
// closes.
void ClItemPage::OnItemButton(const StItemButton& button)
{
    OpenCollectDlg(button.item);
    if (sheet == nullptr) return;
    if (CWnd* control = GetDlgItem(button.control))
        toolTips_.UpdateTipText(sheet->GetAssignedAccountText(button.item), control);
}

void ClItemPage::OpenCollectDlg(int16_t number)
{
    // Needs the sheet's items and assignments; without them the click does nothing.
    if (sheet == nullptr || sheet->items == nullptr || sheet->assignments == nullptr) return;
    for (StGAIKMKITEM* item : *sheet->items) {
        if (item->number != number) continue;
        ClCollectDlg dialog(nullptr);
        dialog.itemNumber = number;
        dialog.heading = item->caption;
        // The dialog gets its own copy of the item's natures but shares the sheet's assignment
        // list, defaults and read-failure code, so its changes land in the sheet.
        std::memcpy(dialog.natures.data(), item->natures, sizeof item->natures);
        dialog.assignments = sheet->assignments;
        dialog.defaults = &sheet->defaults;
        dialog.readFailure = &sheet->readFailure;
        dialog.DoModal();
        // Only the first item with the number opens a dialog; a number that no item has opens
        // none.
        return;
    }
}

BOOL ClItemPage::PreTranslateMessage(MSG* msg)
{
    // Tips only see the mouse moves relayed to them, and only once they have been created with
    // tools.
    if (msg->message == WM_MOUSEMOVE && toolTips_.m_hWnd != HWND() && toolTips_.GetToolCount() > 0)
        toolTips_.RelayEvent(msg);
    // F4 while only Alt is held is swallowed here.
    if (msg->wParam == static_cast<WPARAM>(VK_F4) && OnlyAltHeld()) return TRUE;
    if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_RETURN) && NoModifierHeld()) {
        // Enter on an item button is a click on it.
        std::vector<StEnterStop> stops;
        // Each existing button becomes a stop where Enter acts as a click.
        for (const StItemButton& button : buttons_)
            if (CWnd* control = GetDlgItem(button.control))
                stops.push_back({{control}, [this, button] { OnItemButton(button); }});
        if (FollowEnterChain(*this, msg->hwnd, stops)) return TRUE;
    }
    return CPropertyPage::PreTranslateMessage(msg);
}

}  // namespace statements::overview
