// The resource table of incometaxbridge: the conditions dialog 130, the
// progress window 131 and the string table.
#include <linkframework/indicator.h>
#include <mfc/afx.h>

#include "resource.h"

namespace incometax::statement {

namespace {

// The run shows its progress with the framework's layout of this program.
static_assert(kIncomeTaxProgress.templateId == IDD_PROGRESS && kIncomeTaxProgress.mainBarId == IDC_MAIN_BAR &&
              kIncomeTaxProgress.activityBarId == IDC_ACTIVITY_BAR && kIncomeTaxProgress.range == 1000);

// The string table holds one entry, id 1. StringTable hands out this array, which has static
// storage, so the span stays valid for the program's whole life.
constexpr layer::StringResource Strings[] = {
    {1, "25.00.00"},
};

// Each entry gives id, window class, text, style, then x, y, width and height in dialog units, and
// tab order follows the array. The four radio buttons form one group, from the WS_GROUP on
// IDC_BUSINESS up to the WS_GROUP on IDC_OUTPUT. Arrow keys therefore step through them in the
// listed order (business, other, real estate, farm), not in id order (1010, 1012, 1011, 1021). The
// three sunken statics carry no text here.
constexpr layer::DialogControlResource Condition[] = {
    {IDC_COMPANY_LABEL, "Static", "事業所名", SS_LEFT, 10, 10, 40, 8},
    {IDC_COMPANY_COLON, "Static", "：", SS_LEFT, 50, 10, 8, 8},
    {IDC_COMPANY, "Static", "", SS_LEFT | SS_SUNKEN, 60, 8, 190, 12},
    {IDC_PERIOD_LABEL, "Static", "会計期間", SS_LEFT, 10, 26, 40, 8},
    {IDC_PERIOD_COLON, "Static", "：", SS_LEFT, 50, 26, 8, 8},
    {IDC_PERIOD, "Static", "", SS_LEFT | SS_SUNKEN, 60, 24, 190, 12},
    {IDC_COST_LABEL, "Static", "製造原価", SS_LEFT, 10, 42, 40, 8},
    {IDC_COST_COLON, "Static", "：", SS_LEFT, 50, 42, 8, 8},
    {IDC_COST, "Static", "", SS_LEFT | SS_SUNKEN, 60, 40, 190, 12},
    {IDC_KIND_GROUP, "Button", "事業区分", BS_GROUPBOX, 7, 58, 250, 64},
    {IDC_BUSINESS, "Button", "営業所得用（一般用）(&1)", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 16, 70,
     180, 10},
    {IDC_OTHER, "Button", "その他所得用（一般用）(&2)", BS_AUTORADIOBUTTON, 16, 82, 180, 10},
    {IDC_REAL_ESTATE, "Button", "不動産所得用(&3)", BS_AUTORADIOBUTTON, 16, 94, 180, 10},
    {IDC_FARM, "Button", "農業所得用(&4)", BS_AUTORADIOBUTTON, 16, 106, 180, 10},
    {IDC_OUTPUT_GROUP, "Button", "出力先(&F)", BS_GROUPBOX, 7, 126, 250, 34},
    {IDC_OUTPUT, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 14, 139, 186, 12},
    {IDC_BROWSE, "Button", "参照(&D)...", BS_PUSHBUTTON | WS_TABSTOP, 204, 138, 46, 14},
    {IDC_EXECUTE, "Button", "実行(F12)", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 146, 168, 54, 14},
    {IDC_CANCEL, "Button", "キャンセル(Esc)", BS_PUSHBUTTON | WS_TABSTOP, 203, 168, 54, 14},
};

// These ids must stay equal to the framework's progress layout, or the static_assert above fails
// to compile. The 22-unit main bar sits above the 10-unit activity bar.
constexpr layer::DialogControlResource Progress[] = {
    {IDC_MAIN_BAR, "msctls_progress32", "Progress1", WS_BORDER, 5, 6, 211, 22},
    {IDC_ACTIVITY_BAR, "msctls_progress32", "Progress2", WS_BORDER, 5, 29, 211, 10},
};

// Dialog units scale with the 9-point font, so changing the font rescales every control position
// above. The progress window has no WS_SYSMENU, so its caption has no close box.
constexpr layer::DialogResource Dialogs[] = {
    {IDD_CONDITION, "所得税 - 集計条件", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
     "ＭＳ Ｐゴシック", 9, 0, 0, 264, 190, Condition},
    {IDD_PROGRESS, "集計中", WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER, "ＭＳ Ｐゴシック", 9, 0, 0,
     221, 44, Progress},
};

}  // namespace

// Lends the static Strings array, not a copy.
std::span<const layer::StringResource> StringTable()
{
    return Strings;
}

// Both templates point at their control arrays above, so the returned span and everything it
// reaches live as long as the program.
std::span<const layer::DialogResource> DialogTable()
{
    return Dialogs;
}

}  // namespace incometax::statement
