// The conditions dialog: its fields, the start-up defaults, the keys, the
// file dialog and the cancel.
#include "condition_entry.h"

#include <linkframework/browse_output.h>
#include <linkframework/condition_fields.h>
#include <linkframework/condition_keys.h>
#include <linkframework/link_run.h>
#include <linkframework/output_path.h>
#include <mfc/ddx.h>
#include <win32/mbcs.h>
#include <win32/message.h>
#include <win32/window.h>

#include "bridge_constants.h"
#include "resource.h"

namespace corptax {

namespace {

// Month fields take at most two characters, enforced by DDV_MaxChars on each exchange.
constexpr int kMonthLimit = 2;

}  // namespace

ClConditionEntry::ClConditionEntry(CWnd* parent) : CDialog(IDD_CONDITION, parent)
{
    MapCommand(IDC_EXECUTE, [this] { OnExecute(); });
    MapCommand(IDC_BROWSE, [this] { OnBrowse(); });
    MapCommand(IDC_CANCEL, [this] { OnCancel(); });
}

void ClConditionEntry::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_OUTPUT_GROUP, outputGroup_);
    DDX_Control(dx, IDC_END_MONTH, endMonthEdit_);
    DDX_Control(dx, IDC_START_MONTH, startMonthEdit_);
    DDX_Control(dx, IDC_OUTPUT, outputEdit_);
    DDX_Control(dx, IDC_BROWSE, browseButton_);
    DDX_Control(dx, IDC_EXECUTE, executeButton_);
    DDX_Text(dx, IDC_PERIOD, periodText);
    DDX_Text(dx, IDC_COMPANY, companyText);
    DDX_Text(dx, IDC_OUTPUT, outputPath);
    DDX_Text(dx, IDC_END_MONTH, endMonthText);
    DDV_MaxChars(dx, endMonthText, kMonthLimit);
    DDX_Text(dx, IDC_START_MONTH, startMonthText);
    DDV_MaxChars(dx, startMonthText, kMonthLimit);
}

BOOL ClConditionEntry::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Past-results data and data sets not converted for the Companies Act end the dialog here.
    // FALSE is returned before any field is filled.
    if (RefusePastResults(*this, given.pastResults == 1, kCaption, kCancelled)) return FALSE;
    if (companiesAct != 1) {
        RefuseDataSet(*this,
                      "選択された会計データは会社法(H18.5施行)"
                      "に対応していないため、\n連携の対象として使用できません。\n"
                      "(ルネカを起動し、[事業所・消費税情報設定]にて会社法対応データへ   "
                      "\n変換することで、連携ができます。)\n\n"
                      "アプリケーションを終了します。",
                      kCaption, kCancelled);
        return FALSE;
    }
    outputEdit_.LimitText(kOutputPathFieldLimit);

    int16_t startMonth = 0, endMonth = 0;
    // These defaults hold only when LoadEnv does not overwrite them.
    statementType = 1;
    ledgerFlag = 1;
    char path[261] = {};
    savedPath[0] = '\0';
    // Only a successful LoadEnv fills savedPath. Otherwise the end month is GetPeriodMonths'
    // result modulo 100, and path stays empty for OfferOutputPath.
    if (LoadEnv(&startMonth, &endMonth, &statementType, &ledgerFlag, path)) {
        lstrcpynA(savedPath, path, sizeof savedPath);
    } else {
        endMonth =
            static_cast<int16_t>(GetPeriodMonths(given.periodStart, given.periodEnd, nullptr, nullptr) % 100);
    }
    pathIsPreset = OfferOutputPath(outputPath, given.presetPath, path, "*.xml",
                                   {outputGroup_, outputEdit_, browseButton_});
    // A start month of 0, whether loaded or defaulted, falls back to the month GetPeriodMonths
    // gives for the period start.
    if (startMonth == 0) GetPeriodMonths(given.periodStart, given.periodEnd, &startMonth, nullptr);

    startMonthText.Format("%d", startMonth);
    endMonthText.Format("%d", endMonth);
    // A statementType of 2 selects the members button, and any other value selects shareholders.
    CheckRadioButton(IDC_SHAREHOLDERS, IDC_MEMBERS, statementType == 2 ? IDC_MEMBERS : IDC_SHAREHOLDERS);
    CheckDlgButton(IDC_LEDGER, ledgerFlag ? 1 : 0);
    // Pushes the formatted months and the chosen path into the controls. OnExecute reads them back
    // with UpdateData(TRUE).
    UpdateData(FALSE);
    return TRUE;
}

void ClConditionEntry::OnOK()
{
    // Enter on a radio button or the check box: the same checks as F12, so
    // that no unchecked path or month reaches the run.
    OnExecute();
}

void ClConditionEntry::OnCancel()
{
    // The notice comes before EndDialog, so kCancelled is returned only after the user closes it.
    MessageBox("｢決算書｣の集計を中止します。", kCaption, MB_ICONINFORMATION);
    EndDialog(kCancelled);
}

BOOL ClConditionEntry::PreTranslateMessage(MSG* msg)
{
    // The stops are built only when HandleConditionKeys asks for them. They cover both month
    // fields, then the output field with its browse button, then the execute button.
    const auto stops = [this] {
        return WithOutputStops(
            {{{&startMonthEdit_}}, {{&endMonthEdit_}}}, outputEdit_, browseButton_, [this] { OnBrowse(); },
            executeButton_, [this] { OnExecute(); });
    };
    // A key handled here is consumed. Anything else goes to the base class.
    if (HandleConditionKeys(*this, *msg, stops, [this] { OnExecute(); })) return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void ClConditionEntry::OnBrowse()
{
    BrowseFromDialog(*this, outputPath, executeButton_);
}

void ClConditionEntry::Refuse(const char* text, CEdit& field)
{
    MessageBox(text, kCaption, MB_ICONWARNING);
    // Focus returns to the refused field so that the user can correct it at once.
    FocusEditField(*this, field);
}

}  // namespace corptax
