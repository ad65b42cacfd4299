// The resource table of assetexportbridge: the conditions dialog 130 and the
// string table.
#include <mfc/afx.h>

#include "resource.h"

namespace fixedasset {

namespace {

// These arrays have static storage, so the spans that StringTable and DialogTable return stay
// valid for the program's life.
constexpr layer::StringResource Strings[] = {
    {0xE000, "減価償却"},
};

// Both colon labels use IDC_STATIC, so neither can be looked up by its id; WS_GROUP on the edit
// box and on the execute button starts a new control group at each.
constexpr layer::DialogControlResource Condition[] = {
    {IDC_COMPANY_LABEL, "Static", "事業所名", SS_LEFT, 10, 10, 36, 8},
    {IDC_STATIC, "Static", "：", SS_LEFT, 46, 10, 8, 8},
    {IDC_COMPANY, "Static", "", SS_LEFT, 54, 10, 194, 8},
    {IDC_PERIOD_LABEL, "Static", "会計期間", SS_LEFT, 10, 24, 36, 8},
    {IDC_STATIC, "Static", "：", SS_LEFT, 46, 24, 8, 8},
    {IDC_PERIOD, "Static", "", SS_LEFT, 54, 24, 194, 8},
    {IDC_OUTPUT_GROUP, "Button", "出力先(&O)", BS_GROUPBOX, 7, 40, 241, 36},
    {IDC_OUTPUT, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 14, 54, 176, 12},
    {IDC_BROWSE, "Button", "参照(&D)...", BS_PUSHBUTTON | WS_TABSTOP, 194, 53, 48, 14},
    {IDC_EXECUTE, "Button", "実行(F12)", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 132, 85, 56, 14},
    {IDC_CANCEL, "Button", "キャンセル(Esc)", BS_PUSHBUTTON | WS_TABSTOP, 192, 85, 56, 14},
};

// The dialog's controls are the Condition array above.
constexpr layer::DialogResource Dialogs[] = {
    {IDD_CONDITION, "減価償却 - 集計条件", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
     "ＭＳ Ｐゴシック", 9, 0, 0, 255, 107, Condition},
};

}  // namespace

// A span over the static array; nothing is copied.
std::span<const layer::StringResource> StringTable()
{
    return Strings;
}

std::span<const layer::DialogResource> DialogTable()
{
    return Dialogs;
}

}  // namespace fixedasset
