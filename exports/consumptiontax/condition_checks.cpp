// The checks of the conditions dialog before it ends as executed: months
// inside the fiscal year and in order, a period that 2割特例 covers when it
// is chosen, and an output path that can be written.

#include <linkframework/condition_fields.h>
#include <linkframework/fiscal_months.h>
#include <linkframework/output_path.h>
#include <win32/crt.h>

#include "condition_entry.h"
#include "data_set_period.h"
#include "resource.h"

namespace consumptiontax {

namespace {

constexpr char kCaption[] = "消費税";
constexpr char kOutsideTwentyPercent[] =
    "指定された集計期間は「2割特例」の対象期間外です。\n集計条件を見直してください。";
constexpr int32_t kTwentyPercentFrom = 20231001;

// The last day of an accounting month of the selected data set's year; 0
// when it cannot be had.
int32_t LastDayOfMonth(int16_t month)
{
    int32_t first = 0, last = 0;
    return DaysOfMonth(month, &first, &last) == 0 ? last : 0;
}

}  // namespace

void ClConditionEntry::OnExecute()
{
    UpdateData(TRUE);
    if (!MonthsAreValid()) return;
    bool twenty = Checked(IDC_TWENTY_PERCENT);
    if (twenty && road == 0 &&
        LastDayOfMonth(static_cast<int16_t>(crt::atoi(endMonthText))) < kTwentyPercentFrom) {
        MessageBox(kOutsideTwentyPercent, kCaption, MB_ICONWARNING);
        GotoDlgCtrl(&executeButton_);
        return;
    }
    if (!OutputPathIsValid()) return;
    if (road == 1) {
        // The saved return's own choices, whatever the radios show.
        twentyPercent = savedOptions_[0];
        salesMethod = savedOptions_[1];
        purchaseMethod = savedOptions_[2];
    } else {
        twentyPercent = twenty ? 1 : 0;
        salesMethod = Checked(IDC_SALES_ACCUMULATED) ? 1 : 0;
        purchaseMethod = Checked(IDC_PURCHASE_ACCUMULATED) ? 1 : Checked(IDC_PURCHASE_BACK) ? 0 : 2;
    }
    EndDialog(kExecuted);
}

bool ClConditionEntry::MonthsAreValid()
{
    auto start = static_cast<int16_t>(crt::atoi(startMonthText));
    auto end = static_cast<int16_t>(crt::atoi(endMonthText));
    MonthsFault fault = CheckChosenMonths(given.periodStart, given.periodEnd, start, end);
    if (fault == MonthsFault::None) return true;
    Refuse(kMonthsRefusedText, fault == MonthsFault::Start ? startMonthEdit_ : endMonthEdit_);
    return false;
}

bool ClConditionEntry::OutputPathIsValid()
{
    StOutputPathDialog dialog{this, kCaption, [this] { FocusEditField(*this, outputEdit_); }, {}};
    return CheckOutputPath(outputPath, pathIsPreset, kWarnWhenEmpty, dialog) != FALSE;
}

}  // namespace consumptiontax
