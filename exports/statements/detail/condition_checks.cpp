// The checks of the conditions dialog before it ends as executed: an end
// month that closes a totalling period of the fiscal year, and an output path
// that can be written.
#include <linkframework/component_row.h>
#include <linkframework/condition_fields.h>
#include <linkframework/fiscal_months.h>
#include <linkframework/output_path.h>
#include <win32/crt.h>

#include "condition_entry.h"
#include "resource.h"

namespace statements::detail {

bool ClConditionEntry::PeriodIsWrong(int32_t periodStart, int32_t periodEnd, int16_t start, int16_t end)
{
    if (end < 1 || end > 12) return true;
    int16_t fiscalStart = 0, fiscalEnd = 0;
    GetPeriodMonths(periodStart, periodEnd, &fiscalStart, &fiscalEnd);
    const int16_t lastMonth = fiscalEnd % 100;
    if (fiscalEnd < 100)
        return start < fiscalStart || end > lastMonth || (fiscalStart >= 1 && lastMonth <= 12 && start > end);
    // A year across two calendar years: its months run from the start month
    // to December and on from January to the last month.
    return (start >= 1 && start <= lastMonth && (start > end || end > lastMonth)) ||
           (lastMonth < start && start < fiscalStart) || (lastMonth < end && end < fiscalStart);
}

void ClConditionEntry::OnExecute()
{
    UpdateData(TRUE);
    const auto start = static_cast<int16_t>(crt::atoi(startMonthText));
    const auto end = static_cast<int16_t>(crt::atoi(endMonthText));
    if (PeriodIsWrong(given.periodStart, given.periodEnd, start, end)) {
        MessageBox(kMonthsRefusedText, kStatementDetailBridge.caption, MB_ICONWARNING);
        FocusEditField(*this, endMonthEdit_);
        return;
    }
    StOutputPathDialog dialog{this, kStatementDetailBridge.caption,
                              [this] { FocusEditField(*this, outputEdit_); }, [this] { OnBrowse(); }};
    if (!CheckOutputPath(outputPath, pathIsPreset, kBrowseWhenEmpty, dialog)) return;
    EndDialog(kExecuted);
}

}  // namespace statements::detail
