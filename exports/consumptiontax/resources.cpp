// The resource table of consumptiontaxbridge: the conditions dialog 130,
// the progress window 131 and the string table.
#include <linkframework/indicator.h>
#include <mfc/afx.h>

#include "resource.h"

namespace consumptiontax {

namespace {

// The run shows its progress with the framework's layout of this program.
static_assert(kConsumptionTaxProgress.templateId == IDD_PROGRESS &&
              kConsumptionTaxProgress.mainBarId == IDC_MAIN_BAR &&
              kConsumptionTaxProgress.activityBarId == IDC_ACTIVITY_BAR);

// Each entry pairs a string id with its text; StringTable hands out a view of this static array,
// so the span stays valid for the whole run.
constexpr layer::StringResource Strings[] = {
    {1, "25.00.00"},
    {0xE000, "消費税"},
};

// Auto radio buttons let Windows clear the others of their group when one is clicked, and
// WS_TABSTOP lets Tab reach each one; every radio button below takes this style.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;

// WS_GROUP starts each group of radio buttons. The road group runs from IDC_ROAD_TOTALS to
// IDC_ROAD_TIP, the sales group from IDC_SALES_BACK to the purchase group box, and the purchase
// group from IDC_PURCHASE_BACK to the 2割特例 check box, so choosing one road or method clears only
// its own pair. The last four numbers of each row place the control, position then size.
constexpr layer::DialogControlResource Condition[] = {
    {IDC_COMPANY_LABEL, "Static", "事業所名", SS_LEFT, 10, 10, 60, 8},
    {IDC_COMPANY, "Static", "", SS_LEFT | SS_SUNKEN, 75, 8, 200, 12},
    {IDC_PERIOD_LABEL, "Static", "会計期間", SS_LEFT, 10, 26, 60, 8},
    {IDC_PERIOD, "Static", "", SS_LEFT | SS_SUNKEN, 75, 24, 200, 12},
    {IDC_FILING_LABEL, "Static", "消費税申告区分", SS_LEFT, 10, 42, 60, 8},
    {IDC_FILING, "Static", "", SS_LEFT | SS_SUNKEN, 75, 40, 200, 12},
    {IDC_SETTING_LABEL, "Static", "", SS_LEFT, 10, 58, 60, 8},
    {IDC_SETTING, "Static", "", SS_LEFT | SS_SUNKEN, 75, 56, 200, 12},
    {IDC_ROAD_GROUP, "Button", "集計方法", BS_GROUPBOX, 7, 74, 274, 40},
    {IDC_ROAD_TOTALS, "Button", "集計期間を指定して仕訳を集計する(&N)", kRadio | WS_GROUP, 14, 86, 240, 10},
    {IDC_ROAD_SAVED, "Button", "連動元製品の[消費税申告書作成]で入力した値を使用する(&P)", kRadio, 14, 99,
     240, 10},
    {IDC_ROAD_TIP, "Static", "", SS_ICON | WS_GROUP, 260, 98, 12, 12},
    {IDC_MONTHS_LABEL, "Static", "集計期間", SS_LEFT, 10, 122, 60, 8},
    {IDC_START_MONTH, "Edit", "", ES_NUMBER | WS_BORDER | WS_TABSTOP | WS_GROUP, 75, 120, 20, 12},
    {IDC_START_MONTH_LABEL, "Static", "月度(&S)", SS_LEFT, 98, 122, 30, 8},
    {IDC_TILDE, "Static", "～", SS_CENTER, 130, 122, 10, 8},
    {IDC_END_MONTH, "Edit", "", ES_NUMBER | WS_BORDER | WS_TABSTOP, 142, 120, 20, 12},
    {IDC_END_MONTH_LABEL, "Static", "月度(&E)", SS_LEFT, 165, 122, 30, 8},
    {IDC_SALES_GROUP, "Button", "売上の消費税", BS_GROUPBOX, 7, 138, 134, 40},
    {IDC_SALES_BACK, "Button", "割り戻し計算を行う(&1)", kRadio | WS_GROUP, 14, 150, 120, 10},
    {IDC_SALES_ACCUMULATED, "Button", "積み上げ計算を行う(&2)", kRadio, 14, 163, 120, 10},
    {IDC_PURCHASE_GROUP, "Button", "仕入の消費税", BS_GROUPBOX | WS_GROUP, 147, 138, 134, 40},
    {IDC_PURCHASE_BACK, "Button", "割り戻し計算を行う(&3)", kRadio | WS_GROUP, 154, 150, 120, 10},
    {IDC_PURCHASE_ACCUMULATED, "Button", "積み上げ計算を行う(&4)", kRadio, 154, 163, 120, 10},
    {IDC_TWENTY_PERCENT, "Button", "「2割特例」を適用して消費税の申告をする(&R)",
     BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 10, 184, 240, 10},
    {IDC_OUTPUT_GROUP, "Button", "出力先(&O)", BS_GROUPBOX, 7, 200, 274, 34},
    {IDC_OUTPUT, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 14, 213, 210, 12},
    {IDC_BROWSE, "Button", "参照(&D)...", BS_PUSHBUTTON | WS_TABSTOP, 228, 212, 46, 14},
    {IDC_EXECUTE, "Button", "実行(F12)", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 170, 242, 54, 14},
    {IDC_CANCEL, "Button", "キャンセル(Esc)", BS_PUSHBUTTON | WS_TABSTOP, 227, 242, 54, 14},
};

// The main bar draws as a smooth band (PBS_SMOOTH), while the activity bar below keeps the default
// segmented look.
constexpr layer::DialogControlResource Progress[] = {
    {IDC_MAIN_BAR, "msctls_progress32", "", WS_BORDER | PBS_SMOOTH, 5, 6, 211, 22},
    {IDC_ACTIVITY_BAR, "msctls_progress32", "", WS_BORDER, 5, 29, 211, 10},
};

// Each dialog gives its caption, style, font and point size, then its box and controls. Each box
// encloses its controls: 288 by 264 against the buttons' right edge 227 + 54 = 281 and bottom 242
// + 14 = 256, and 221 by 44 against the bars' right edge 216 and bottom 29 + 10 = 39.
constexpr layer::DialogResource Dialogs[] = {
    {IDD_CONDITION, "消費税 - 集計条件", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
     "ＭＳ Ｐゴシック", 9, 0, 0, 288, 264, Condition},
    {IDD_PROGRESS, "集計中", WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SYSMODAL, "ＭＳ Ｐゴシック", 9, 0, 0,
     221, 44, Progress},
};

}  // namespace

std::span<const layer::StringResource> StringTable()
{
    return Strings;
}

std::span<const layer::DialogResource> DialogTable()
{
    return Dialogs;
}

}  // namespace consumptiontax
