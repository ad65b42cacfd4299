// The conditions dialog: its fields, the start-up defaults, the keys, the
// file dialog and the cancel.
#include "condition_entry.h"

#include <ledgerheart/result_codes.h>
#include <ledgerheart/set_classes.h>
#include <linkframework/browse_output.h>
#include <linkframework/component_row.h>
#include <linkframework/condition_fields.h>
#include <linkframework/condition_keys.h>
#include <linkframework/core_objects.h>
#include <linkframework/link_run.h>
#include <linkframework/output_path.h>
#include <mfc/ddx.h>
#include <win32/mbcs.h>
#include <win32/message.h>
#include <win32/window.h>

#include "resource.h"

namespace statements::detail {

namespace {

// Message boxes here share the component's caption.
constexpr const char* kCaption = kStatementDetailBridge.caption;
// Two characters hold every month from 1 to 12.
constexpr int kMonthLimit = 2;

}  // namespace

// Both the execute button and the Enter key, through OnOK, end up in OnExecute, so neither way
// skips its checks.
ClConditionEntry::ClConditionEntry(CWnd* parent) : CDialog(IDD_CONDITION, parent)
{
    MapCommand(IDC_EXECUTE, [this] { OnExecute(); });
    MapCommand(IDC_BROWSE, [this] { OnBrowse(); });
    MapCommand(IDC_CANCEL, [this] { OnCancel(); });
    MapCommand(IDC_TAX_INCLUDED, [this] { OnTaxIncluded(); });
}

void ClConditionEntry::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_OUTPUT_GROUP, outputGroup_);
    DDX_Control(dx, IDC_END_MONTH, endMonthEdit_);
    DDX_Control(dx, IDC_OUTPUT, outputEdit_);
    DDX_Control(dx, IDC_TAX_INCLUDED, taxIncludedCheck_);
    DDX_Control(dx, IDC_BROWSE, browseButton_);
    DDX_Control(dx, IDC_EXECUTE, executeButton_);
    DDX_Text(dx, IDC_PERIOD, periodText);
    DDX_Text(dx, IDC_COMPANY, companyText);
    DDX_Text(dx, IDC_OUTPUT, outputPath);
    DDX_Text(dx, IDC_END_MONTH, endMonthText);
    // MFC applies a DDV check to the DDX_Text directly before it, so this line must stay right
    // after the end month's exchange.
    DDV_MaxChars(dx, endMonthText, kMonthLimit);
    DDX_Text(dx, IDC_START_MONTH, startMonthText);
}

BOOL ClConditionEntry::OnInitDialog()
{
    CDialog::OnInitDialog();
    // When past results are flagged, the dialog ends as cancelled and returning FALSE stops the
    // rest of the set-up.
    if (RefusePastResults(*this, given.pastResults == 1, kCaption, kCancelled)) return FALSE;
    outputEdit_.LimitText(kOutputPathFieldLimit);

    int16_t tax = 1, endMonth = 0, startMonth = 0, fiscalEnd = 0;
    // This buffer is 261 bytes, matching what LoadEnv may write.
    char path[261] = {};
    // savedPath is cleared first, so a run with no remembered line never saves a stale path when
    // SaveEnv is given null.
    savedPath[0] = '\0';
    // startMonth is always the fiscal year's first month, because only the end month can be
    // edited.
    GetPeriodMonths(given.periodStart, given.periodEnd, &startMonth, &fiscalEnd);
    // Remembered values override the defaults, and their path is kept for SaveEnv.
    if (LoadEnv(&tax, &endMonth, path)) {
        lstrcpynA(savedPath, path, sizeof savedPath);
    } else {
        // With no remembered line, the end month defaults to the fiscal year's last month, the
        // last two digits of fiscalEnd, so 103 gives 3.
        endMonth = static_cast<int16_t>(fiscalEnd % 100);
        tax = TaxIncludedBooks();
    }
    taxIncluded = tax;
    // pathIsPreset keeps what OfferOutputPath reports, and OnExecute passes it on to
    // CheckOutputPath.
    pathIsPreset = OfferOutputPath(outputPath, given.presetPath, path, "*.xml",
                                   {outputGroup_, outputEdit_, browseButton_});
    startMonthText.Format("%d", startMonth);
    endMonthText.Format("%d", endMonth);
    // taxIncluded is not bound through DDX, so the check box is set here and kept in step by
    // OnTaxIncluded.
    CheckDlgButton(IDC_TAX_INCLUDED, taxIncluded != 0 ? 1 : 0);
    UpdateData(FALSE);
    return TRUE;
}

int16_t ClConditionEntry::TaxIncludedBooks()
{
    StSHOHIZEIINFO settings{};
    // Any result other than kOk counts as unread. The run reads taxSettingsUnread after DoModal.
    if (core::ReadSelectedTaxSettings(&settings) != ledgerheart::kOk) {
        taxSettingsUnread = true;
        return 0;
    }
    // Any non-zero setting is folded to 1.
    return settings.ZeikomiKeiri != 0 ? 1 : 0;
}

void ClConditionEntry::OnTaxIncluded()
{
    taxIncluded = static_cast<int16_t>(IsDlgButtonChecked(IDC_TAX_INCLUDED) != 0 ? 1 : 0);
}

void ClConditionEntry::OnOK()
{
    // Enter where no field or button takes it: the same checks as F12, so
    // that no unchecked path or month reaches the run.
    OnExecute();
}

void ClConditionEntry::OnCancel()
{
    // Cancelling always shows this notice before the dialog ends with kCancelled.
    MessageBox("｢科目内訳書｣の集計を中止します。", kCaption, MB_ICONINFORMATION);
    EndDialog(kCancelled);
}

BOOL ClConditionEntry::PreTranslateMessage(MSG* msg)
{
    // The key stops are passed as a callable instead of being built before HandleConditionKeys
    // runs.
    const auto stops = [this] {
        return WithOutputStops(
            {{{&endMonthEdit_}}, {{&taxIncludedCheck_}}}, outputEdit_, browseButton_, [this] { OnBrowse(); },
            executeButton_, [this] { OnExecute(); });
    };
    // Keys handled here are consumed, and every other message goes on to the default handling.
    if (HandleConditionKeys(*this, *msg, stops, [this] { OnExecute(); })) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void ClConditionEntry::OnBrowse()
{
    BrowseFromDialog(*this, outputPath, executeButton_);
}

}  // namespace statements::detail
