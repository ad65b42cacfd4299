// The resource table of incometaxassetbridge: the conditions dialog 130, the
// progress window 131 and the string table.
#include <linkframework/indicator.h>
#include <mfc/afx.h>

#include "resource.h"

namespace incometax::asset {

namespace {

// The run shows its progress with the framework's layout of this program.
static_assert(kIncomeTaxAssetProgress.templateId == IDD_PROGRESS &&
              kIncomeTaxAssetProgress.mainBarId == IDC_MAIN_BAR &&
              kIncomeTaxAssetProgress.activityBarId == IDC_ACTIVITY_BAR);

constexpr layer::StringResource Strings[] = {
    {1, "25.00.00"},
    {0xE000, "所得税(減価償却)"},
};

// The kind radios stand 12 units apart in a group box of 96: a group cut to
// its upper half holds the first three, and the fourth radio moves up by a
// quarter of the half into the third one's place.
constexpr layer::DialogControlResource Condition[] = {
    {IDC_COMPANY_LABEL, "Static", "事業所名", SS_LEFT, 10, 10, 40, 8},
    {IDC_COMPANY_COLON, "Static", "：", SS_LEFT, 50, 10, 8, 8},
    {IDC_COMPANY, "Static", "", SS_LEFT, 60, 10, 200, 8},
    {IDC_PERIOD_LABEL, "Static", "会計期間", SS_LEFT, 10, 24, 40, 8},
    {IDC_PERIOD_COLON, "Static", "：", SS_LEFT, 50, 24, 8, 8},
    {IDC_PERIOD, "Static", "", SS_LEFT, 60, 24, 200, 8},
    {IDC_COST_LABEL, "Static", "製造原価", SS_LEFT, 10, 38, 40, 8},
    {IDC_COST_COLON, "Static", "：", SS_LEFT, 50, 38, 8, 8},
    {IDC_COST, "Static", "", SS_LEFT, 60, 38, 40, 8},
    {IDC_KIND_GROUP, "Button", "事業区分", BS_GROUPBOX, 7, 52, 254, 96},
    {IDC_KIND_GENERAL, "Button", "一般用のみ出力(&1)", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 16, 64,
     230, 10},
    {IDC_KIND_REAL_ESTATE, "Button", "不動産用のみ出力(&2)", BS_AUTORADIOBUTTON, 16, 76, 230, 10},
    {IDC_KIND_FARM, "Button", "農業用のみ出力(&3)", BS_AUTORADIOBUTTON, 16, 88, 230, 10},
    {IDC_KIND_GENERAL_REAL_ESTATE, "Button", "一般用／不動産用を出力(&4)", BS_AUTORADIOBUTTON, 16, 100, 230,
     10},
    {IDC_KIND_GENERAL_FARM, "Button", "一般用／農業用を出力(&5)", BS_AUTORADIOBUTTON, 16, 112, 230, 10},
    {IDC_KIND_REAL_ESTATE_FARM, "Button", "不動産用／農業用を出力(&6)", BS_AUTORADIOBUTTON, 16, 124, 230, 10},
    {IDC_KIND_ALL, "Button", "一般用／不動産用／農業用をすべて出力(&7)", BS_AUTORADIOBUTTON, 16, 136, 230,
     10},
    {IDC_OUTPUT_LABEL, "Static", "出力先(&F)", SS_LEFT | WS_GROUP, 10, 156, 60, 8},
    {IDC_OUTPUT, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 10, 168, 200, 12},
    {IDC_BROWSE, "Button", "参照(&D)...", BS_PUSHBUTTON | WS_TABSTOP, 214, 167, 46, 14},
    {IDOK, "Button", "実行(F12)", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 150, 190, 54, 14},
    {IDCANCEL, "Button", "キャンセル(Esc)", BS_PUSHBUTTON | WS_TABSTOP, 207, 190, 54, 14},
};

constexpr layer::DialogControlResource Progress[] = {
    {IDC_MAIN_BAR, "msctls_progress32", "Progress1", WS_BORDER, 5, 6, 211, 22},
    {IDC_ACTIVITY_BAR, "msctls_progress32", "Progress2", WS_BORDER, 5, 29, 211, 10},
};

constexpr layer::DialogResource Dialogs[] = {
    {IDD_CONDITION, "所得税(減価償却) - 集計条件",
     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, "ＭＳ Ｐゴシック", 9, 0, 0, 268, 212,
     Condition},
    {IDD_PROGRESS, "集計中", WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER, "ＭＳ Ｐゴシック", 9, 0, 0,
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

}  // namespace incometax::asset
