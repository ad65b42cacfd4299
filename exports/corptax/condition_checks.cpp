// The checks of the conditions dialog before it ends as executed: months
// inside the fiscal year and in order, not before the introduction month,
// and an output path that can be written.
#include <linkframework/condition_fields.h>
#include <linkframework/fiscal_months.h>
#include <linkframework/output_path.h>
#include <win32/crt.h>

#include "bridge_constants.h"
#include "condition_entry.h"
#include "resource.h"

namespace corptax {

void ClConditionEntry::OnExecute()
{
    UpdateData(TRUE);
    statementType = IsDlgButtonChecked(IDC_MEMBERS) ? 2 : 1;
    ledgerFlag = IsDlgButtonChecked(IDC_LEDGER) ? 1 : 0;
    if (!MonthsAreValid() || !OutputPathIsValid()) return;
    EndDialog(kExecuted);
}

bool ClConditionEntry::MonthsAreValid()
{
    auto start = static_cast<int16_t>(crt::atoi(startMonthText));
    auto end = static_cast<int16_t>(crt::atoi(endMonthText));
    MonthsFault fault = CheckChosenMonths(given.periodStart, given.periodEnd, start, end);
    if (fault != MonthsFault::None) {
        Refuse(kMonthsRefusedText, fault == MonthsFault::Start ? startMonthEdit_ : endMonthEdit_);
        return false;
    }
    if (EndsBeforeIntroduction(given.periodStart, given.periodEnd, start, end, introMonth)) {
        Refuse(kBeforeIntroductionText, startMonthEdit_);
        return false;
    }
    return true;
}

bool ClConditionEntry::OutputPathIsValid()
{
    StOutputPathDialog dialog{this, kCaption, [this] { FocusEditField(*this, outputEdit_); },
                              [this] { OnBrowse(); }};
    return CheckOutputPath(outputPath, pathIsPreset, kBrowseWhenEmpty, dialog) != FALSE;
}

}  // namespace corptax
