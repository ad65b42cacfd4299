// The checks of the conditions dialog before it ends as executed: months
// inside the fiscal year and in order, not before the introduction month,
// and an output path that can be written.
#include <linkframework/output_path.h>
#include <win32/crt.h>

#include "bridge_constants.h"
#include "condition_entry.h"
#include "resource.h"

namespace corptax {

namespace {

constexpr char kBadMonths[] = "集計期間に誤りがあります。\n\n集計期間を設定しなおしてください。";

}  // namespace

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
    if (start < 1 || start > 12) {
        Refuse(kBadMonths, startMonthEdit_);
        return false;
    }
    if (end < 1 || end > 12) {
        Refuse(kBadMonths, endMonthEdit_);
        return false;
    }
    int16_t fiscalStart = 0, fiscalEnd = 0;
    GetPeriodMonths(periodStart, periodEnd, &fiscalStart, &fiscalEnd);
    bool wraps = fiscalEnd >= 100;
    int16_t lastMonth = fiscalEnd % 100;
    // In fiscal order both months lie inside the year and the start does not
    // come after the end.
    CEdit* wrong = nullptr;
    if (!wraps) {
        if (start < fiscalStart || end > lastMonth || start > end) wrong = &startMonthEdit_;
    } else if (fiscalStart < start && fiscalStart <= end && end < start) {
        wrong = &endMonthEdit_;
    } else if (start >= 1 && start <= lastMonth && (start > end || end > lastMonth)) {
        wrong = &endMonthEdit_;
    } else if ((lastMonth < start && start < fiscalStart) || (lastMonth < end && end < fiscalStart)) {
        wrong = &startMonthEdit_;
    }
    if (wrong != nullptr) {
        Refuse(kBadMonths, *wrong);
        return false;
    }
    int16_t startIndex = 0, endIndex = 0;
    CalcMonthIndex(fiscalStart, fiscalEnd, start, end, &startIndex, &endIndex);
    if (endIndex < introMonth) {
        Refuse("集計期間には、導入開始月より前は指定できません。", startMonthEdit_);
        return false;
    }
    return true;
}

bool ClConditionEntry::OutputPathIsValid()
{
    StOutputPathDialog dialog{this, kCaption, [this] { FocusField(outputEdit_); }, [this] { OnBrowse(); }};
    return CheckOutputPath(outputPath, pathIsPreset, kBrowseWhenEmpty, dialog) != FALSE;
}

}  // namespace corptax
