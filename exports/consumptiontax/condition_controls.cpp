// The conditions dialog's rules between its controls: what can be chosen
// on which road and under which filing category, and how the choices of
// sales and purchases follow each other.
#include "condition_entry.h"
#include "resource.h"

namespace consumptiontax {

namespace {

// 2割特例 applies to periods ending after September 2023.
constexpr int32_t kTwentyPercentPeriodsEndAfter = 20231000;

}  // namespace

// The period end is compared as a yyyymmdd number, so any end of 20231001 or later passes.
bool ClConditionEntry::TwentyPercentPossible() const
{
    return given.periodEnd > kTwentyPercentPeriodsEndAfter;
}

// This re-derives each control's enabled state from the road radio, the filing category and the
// 2割特例 box.
void ClConditionEntry::UpdateControlStates()
{
    UpdateData(TRUE);
    // The box is cleared first so that a checked box carried over from a saved return cannot keep
    // purchases closed on a period it cannot cover.
    if (!TwentyPercentPossible()) CheckDlgButton(IDC_TWENTY_PERCENT, 0);
    bool roadA = Checked(IDC_ROAD_TOTALS);
    GetDlgItem(IDC_TWENTY_PERCENT)->EnableWindow(TwentyPercentPossible() && roadA ? TRUE : FALSE);
    for (int id : {IDC_SALES_GROUP, IDC_SALES_BACK, IDC_SALES_ACCUMULATED})
        GetDlgItem(id)->EnableWindow(roadA ? TRUE : FALSE);
    // Purchases are open only on road A, under filing category 2, and without 2割特例, because 2割特例
    // uses no purchase method.
    bool purchasesOpen = roadA && filingCategory == 2 && !Checked(IDC_TWENTY_PERCENT);
    for (int id : {IDC_PURCHASE_GROUP, IDC_PURCHASE_BACK, IDC_PURCHASE_ACCUMULATED})
        GetDlgItem(id)->EnableWindow(purchasesOpen ? TRUE : FALSE);
    // This writes the members back to the controls after the reads and changes above.
    UpdateData(FALSE);
}

// The handler acts only when the radio is now checked. It restores road A's own months and makes
// them editable again.
void ClConditionEntry::OnRoadTotals()
{
    UpdateData(TRUE);
    if (!Checked(IDC_ROAD_TOTALS)) return;
    road = 0;
    SetMonthTexts(roadAStartMonth_, roadAEndMonth_);
    startMonthEdit_.EnableWindow(TRUE);
    endMonthEdit_.EnableWindow(TRUE);
    UpdateData(FALSE);
    UpdateControlStates();
    UpdateData(FALSE);
}

// Road 1 shows the saved return's months and choices, with the month edits locked.
void ClConditionEntry::OnRoadSaved()
{
    UpdateData(TRUE);
    if (!Checked(IDC_ROAD_SAVED)) return;
    road = 1;
    SetMonthTexts(savedStartMonth, savedEndMonth);
    startMonthEdit_.EnableWindow(FALSE);
    endMonthEdit_.EnableWindow(FALSE);
    ShowSavedReturnChoices();
    // A salesMethod other than 0 or 1 leaves the sales radios as they were.
    if (salesMethod == 0) Select(IDC_SALES_BACK, IDC_SALES_ACCUMULATED);
    if (salesMethod == 1) Select(IDC_SALES_ACCUMULATED, IDC_SALES_BACK);
    if (twentyPercent != 0) {
        CheckDlgButton(IDC_TWENTY_PERCENT, 1);
        CheckDlgButton(IDC_PURCHASE_BACK, 0);
        CheckDlgButton(IDC_PURCHASE_ACCUMULATED, 0);
    } else {
        CheckDlgButton(IDC_TWENTY_PERCENT, 0);
        switch (purchaseMethod) {
            case 0:
                Select(IDC_PURCHASE_BACK, IDC_PURCHASE_ACCUMULATED);
                break;
            case 1:
                Select(IDC_PURCHASE_ACCUMULATED, IDC_PURCHASE_BACK);
                break;
            // Method 2 without 2割特例 follows sales: accumulated sales give accumulated purchases,
            // and anything else gives back-calculated.
            case 2:
                purchaseMethod = Checked(IDC_SALES_ACCUMULATED) ? 1 : 0;
                if (purchaseMethod == 1)
                    Select(IDC_PURCHASE_ACCUMULATED, IDC_PURCHASE_BACK);
                else
                    Select(IDC_PURCHASE_BACK, IDC_PURCHASE_ACCUMULATED);
                break;
            default:
                break;
        }
    }
    UpdateData(FALSE);
    UpdateControlStates();
    UpdateData(FALSE);
}

// This loads the three bytes that OnInitDialog stored from the start-up members, which are the
// saved return's choices.
void ClConditionEntry::ShowSavedReturnChoices()
{
    twentyPercent = savedOptions_[0];
    salesMethod = savedOptions_[1];
    // 2割特例 leaves no method of purchases, whatever the saved return's
    // purchase byte holds (the run still ends with that byte).
    purchaseMethod = twentyPercent != 0 ? 2 : savedOptions_[2];
}

// Accumulated sales pull purchases to accumulated, but only while the purchase group is enabled.
void ClConditionEntry::OnSalesAccumulated()
{
    if (GetDlgItem(IDC_PURCHASE_GROUP)->IsWindowEnabled())
        Select(IDC_PURCHASE_ACCUMULATED, IDC_PURCHASE_BACK);
}

// This mirrors OnSalesAccumulated: back-calculated purchases pull sales to back-calculated while
// the sales group is enabled.
void ClConditionEntry::OnPurchasesBackCalculated()
{
    if (GetDlgItem(IDC_SALES_GROUP)->IsWindowEnabled()) Select(IDC_SALES_BACK, IDC_SALES_ACCUMULATED);
}

// Checking the box sets method 2 and clears both purchase radios. Unchecking it with neither radio
// set picks a method from sales, so open purchases are never left blank.
void ClConditionEntry::OnTwentyPercentSpecial()
{
    if (Checked(IDC_TWENTY_PERCENT)) {
        purchaseMethod = 2;
        CheckDlgButton(IDC_PURCHASE_BACK, 0);
        CheckDlgButton(IDC_PURCHASE_ACCUMULATED, 0);
    } else if (!Checked(IDC_PURCHASE_BACK) && !Checked(IDC_PURCHASE_ACCUMULATED)) {
        purchaseMethod = Checked(IDC_SALES_ACCUMULATED) ? 1 : 0;
        if (purchaseMethod == 1)
            Select(IDC_PURCHASE_ACCUMULATED, IDC_PURCHASE_BACK);
        else
            Select(IDC_PURCHASE_BACK, IDC_PURCHASE_ACCUMULATED);
    }
    // Enabling is redone here because the purchase group depends on this box.
    UpdateControlStates();
}

}  // namespace consumptiontax
