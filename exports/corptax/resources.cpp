// The resource table of corptaxbridge and grouptaxbridge: the conditions
// dialog 130, the progress window 131 and the string table.
#include <linkframework/indicator.h>
#include <mfc/afx.h>

#include "resource.h"

namespace corptax {

namespace {

// The run shows its progress with the framework's layout of these programs.
static_assert(kCorpTaxProgress.templateId == IDD_PROGRESS && kCorpTaxProgress.mainBarId == IDC_MAIN_BAR &&
              kCorpTaxProgress.activityBarId == IDC_ACTIVITY_BAR);

// Each entry pairs a string id with its text. StringTable hands this array out for the program's
// whole life.
constexpr layer::StringResource Strings[] = {
    {1, "25.00.00"},
    {0xE000, "決算書"},
};

// The conditions dialog's controls, each giving id, window class, text, style and four placement
// numbers. WS_GROUP on IDC_SHAREHOLDERS starts a group that IDC_MEMBERS joins, so the two auto
// radio buttons exclude each other. The ledger check box's WS_GROUP closes that group.
constexpr layer::DialogControlResource Condition[] = {
    {IDC_COMPANY_LABEL, "Static", "事業所名", SS_LEFT, 10, 10, 40, 8},
    {IDC_COMPANY, "Static", "", SS_LEFT | SS_SUNKEN, 55, 8, 200, 12},
    {IDC_PERIOD_LABEL, "Static", "会計期間", SS_LEFT, 10, 26, 40, 8},
    {IDC_PERIOD, "Static", "", SS_LEFT | SS_SUNKEN, 55, 24, 200, 12},
    {IDC_MONTHS_LABEL, "Static", "集計期間", SS_LEFT, 10, 44, 40, 8},
    {IDC_START_MONTH, "Edit", "", ES_NUMBER | WS_BORDER | WS_TABSTOP | WS_GROUP, 55, 42, 20, 12},
    {IDC_START_MONTH_LABEL, "Static", "月度(&S)", SS_LEFT, 78, 44, 30, 8},
    {IDC_TILDE, "Static", "～", SS_CENTER, 110, 44, 10, 8},
    {IDC_END_MONTH, "Edit", "", ES_NUMBER | WS_BORDER | WS_TABSTOP, 122, 42, 20, 12},
    {IDC_END_MONTH_LABEL, "Static", "月度(&E)", SS_LEFT, 145, 44, 30, 8},
    {IDC_STATEMENT_LABEL1, "Static", "株主／社員資本", SS_LEFT, 10, 64, 60, 8},
    {IDC_STATEMENT_LABEL2, "Static", "等変動計算書の", SS_LEFT, 10, 73, 60, 8},
    {IDC_STATEMENT_LABEL3, "Static", "選択", SS_LEFT, 10, 82, 60, 8},
    {IDC_SHAREHOLDERS, "Button", "株主資本等変動計算書の情報を出力する(&K)",
     BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 75, 64, 180, 10},
    {IDC_MEMBERS, "Button", "社員資本等変動計算書の情報を出力する(&M)", BS_AUTORADIOBUTTON, 75, 78, 180, 10},
    {IDC_LEDGER, "Button", "総勘定元帳の情報を出力する(&N)", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 10, 98,
     180, 10},
    {IDC_OUTPUT_GROUP, "Button", "出力先(&O)", BS_GROUPBOX, 7, 114, 254, 34},
    {IDC_OUTPUT, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 14, 127, 190, 12},
    {IDC_BROWSE, "Button", "参照(&D)...", BS_PUSHBUTTON | WS_TABSTOP, 208, 126, 46, 14},
    {IDC_EXECUTE, "Button", "実行(F12)", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 150, 156, 54, 14},
    {IDC_CANCEL, "Button", "キャンセル(Esc)", BS_PUSHBUTTON | WS_TABSTOP, 207, 156, 54, 14},
};

// Two common-control progress bars. Their ids 1016 and 1017 repeat IDC_START_MONTH and
// IDC_STATEMENT_LABEL2, which is allowed because ids only need to be unique within one dialog.
constexpr layer::DialogControlResource Progress[] = {
    {IDC_MAIN_BAR, "msctls_progress32", "Progress1", WS_BORDER, 5, 6, 211, 22},
    {IDC_ACTIVITY_BAR, "msctls_progress32", "Progress2", WS_BORDER, 5, 29, 211, 10},
};

// Each dialog points at its own control array. The progress window has no WS_SYSMENU, so, unlike
// the conditions dialog, its caption has no close box.
constexpr layer::DialogResource Dialogs[] = {
    {IDD_CONDITION, "決算書 - 集計条件", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
     "ＭＳ Ｐゴシック", 9, 0, 0, 268, 178, Condition},
    {IDD_PROGRESS, "集計中", WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER, "ＭＳ Ｐゴシック", 9, 0, 0,
     221, 44, Progress},
};

}  // namespace

// The span views a constexpr array of static storage, so it stays valid for the program's life.
std::span<const layer::StringResource> StringTable()
{
    return Strings;
}

std::span<const layer::DialogResource> DialogTable()
{
    return Dialogs;
}

}  // namespace corptax
