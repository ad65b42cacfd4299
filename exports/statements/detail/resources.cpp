// The resource table of statementdetailbridge: the conditions dialog 130,
// the progress window 131 and the string table.
#include <linkframework/indicator.h>
#include <mfc/afx.h>

#include "resource.h"

namespace statements::detail {

namespace {

// The run shows its progress with the framework's layout of this program.
static_assert(kStatementDetailProgress.templateId == IDD_PROGRESS &&
              kStatementDetailProgress.mainBarId == IDC_MAIN_BAR &&
              kStatementDetailProgress.activityBarId == IDC_ACTIVITY_BAR &&
              kStatementDetailProgress.range == 1000);

// Each entry pairs a string id with its text, and StringTable exposes this array unchanged.
constexpr layer::StringResource Strings[] = {
    {1, "25.00.00"},
    {0xE000, "科目内訳書"},
};

// Only the end month edit, the check box, the output edit and the buttons carry WS_TABSTOP. The
// start month is a sunken Static, so it cannot be edited, and ES_NUMBER keeps the end month to
// digits.
constexpr layer::DialogControlResource Condition[] = {
    {IDC_COMPANY_LABEL, "Static", "事業所名", SS_LEFT, 10, 10, 36, 8},
    {IDC_STATIC, "Static", "：", SS_LEFT, 46, 10, 8, 8},
    {IDC_COMPANY, "Static", "", SS_LEFT | SS_SUNKEN, 55, 8, 200, 12},
    {IDC_PERIOD_LABEL, "Static", "会計期間", SS_LEFT, 10, 26, 36, 8},
    {IDC_STATIC, "Static", "：", SS_LEFT, 46, 26, 8, 8},
    {IDC_PERIOD, "Static", "", SS_LEFT | SS_SUNKEN, 55, 24, 200, 12},
    {IDC_MONTHS_LABEL, "Static", "集計期間", SS_LEFT, 10, 44, 36, 8},
    {IDC_STATIC, "Static", "：", SS_LEFT, 46, 44, 8, 8},
    {IDC_START_MONTH, "Static", "", SS_RIGHT | SS_SUNKEN, 55, 42, 20, 12},
    {IDC_START_MONTH_LABEL, "Static", "月度", SS_LEFT, 78, 44, 20, 8},
    {IDC_TILDE, "Static", "～", SS_CENTER, 100, 44, 10, 8},
    {IDC_END_MONTH, "Edit", "", ES_NUMBER | ES_RIGHT | WS_BORDER | WS_TABSTOP | WS_GROUP, 112, 42, 20, 12},
    {IDC_END_MONTH_LABEL, "Static", "月度(&E)", SS_LEFT, 135, 44, 30, 8},
    {IDC_TAX_INCLUDED, "Button", "税込みで集計する。(&Z)", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 10, 62,
     180, 10},
    {IDC_OUTPUT_GROUP, "Button", "出力先(&O)", BS_GROUPBOX, 7, 80, 254, 34},
    {IDC_OUTPUT, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 14, 93, 190, 12},
    {IDC_BROWSE, "Button", "参照(&D)...", BS_PUSHBUTTON | WS_TABSTOP, 208, 92, 46, 14},
    {IDC_EXECUTE, "Button", "実行(F12)", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 150, 122, 54, 14},
    {IDC_CANCEL, "Button", "キャンセル(Esc)", BS_PUSHBUTTON | WS_TABSTOP, 207, 122, 54, 14},
};

// These two bars use the ids that the static_assert ties to the framework's progress layout, whose
// range of 1000 equals the writer's kFull.
constexpr layer::DialogControlResource Progress[] = {
    {IDC_MAIN_BAR, "msctls_progress32", "Progress1", WS_BORDER, 5, 6, 211, 22},
    {IDC_ACTIVITY_BAR, "msctls_progress32", "Progress2", WS_BORDER, 5, 29, 211, 10},
};

// The progress dialog has no WS_SYSMENU, so unlike the conditions dialog it shows no system menu
// or close box.
constexpr layer::DialogResource Dialogs[] = {
    {IDD_CONDITION, "科目内訳書 - 集計条件", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
     "ＭＳ Ｐゴシック", 9, 0, 0, 268, 144, Condition},
    {IDD_PROGRESS, "集計中", WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER, "ＭＳ Ｐゴシック", 9, 0, 0,
     221, 44, Progress},
};

}  // namespace

// This returns a span over a namespace-scope constexpr array, so the span stays valid for the
// whole run.
std::span<const layer::StringResource> StringTable()
{
    return Strings;
}

// DialogTable is built the same way as StringTable, and each entry points at its controls array.
std::span<const layer::DialogResource> DialogTable()
{
    return Dialogs;
}

}  // namespace statements::detail
