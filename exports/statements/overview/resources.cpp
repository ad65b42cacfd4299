// The resource table of statementoverviewbridge: the sheet's pages 130-132,
// the progress window 133, the account selection 134 and the string table.
#include <linkframework/indicator.h>
#include <mfc/afx.h>

#include "resource.h"

namespace statements::overview {

namespace {

// Holds, as constant tables, the controls of each dialog the component shows and the strings it
// registers, and StringTable and DialogTable hand them to the kResources registration. Each
// control entry gives id, window class, text, style and position and size in dialog units. Each
// dialog entry ties a template id from resource.h to its caption, style, font, size and control
// list. The static_assert ties the progress row's template, both bar ids and its range to the ids
// here, so a change on one side alone stops the build instead of leaving the progress window
// without the bars it looks up.
static_assert(kStatementOverviewProgress.templateId == IDD_PROGRESS &&
              kStatementOverviewProgress.mainBarId == IDC_MAIN_BAR &&
              kStatementOverviewProgress.activityBarId == IDC_ACTIVITY_BAR &&
              kStatementOverviewProgress.range == 1000);

// The face name every entry in Dialogs uses, each at size 9.
constexpr char kFont[] = "ＭＳ Ｐゴシック";

// The entries StringTable returns, found by their ids, so each id must appear only once here.
constexpr layer::StringResource Strings[] = {
    {1, "25.00.00"},
    {0xE000, "事業概況書"},
};

// Page 1 is laid out in rows of label at x 10, colon at 46 and value at 55. Only the end-month
// edit, the tax checkbox, the output edit and the browse button carry WS_TABSTOP, so tabbing
// visits those four alone. ES_NUMBER lets the end-month edit take digits only.
constexpr layer::DialogControlResource Conditions[] = {
    {IDC_COMPANY_LABEL, "Static", "事業所名", SS_LEFT, 10, 10, 36, 8},
    {IDC_STATIC, "Static", "：", SS_LEFT, 46, 10, 8, 8},
    {IDC_COMPANY, "Static", "", SS_LEFT, 55, 10, 185, 8},
    {IDC_PERIOD_LABEL, "Static", "会計期間", SS_LEFT, 10, 26, 36, 8},
    {IDC_STATIC, "Static", "：", SS_LEFT, 46, 26, 8, 8},
    {IDC_PERIOD, "Static", "", SS_LEFT, 55, 26, 185, 8},
    {IDC_MONTHS_LABEL, "Static", "集計期間", SS_LEFT, 10, 44, 36, 8},
    {IDC_STATIC, "Static", "：", SS_LEFT, 46, 44, 8, 8},
    {IDC_START_MONTH, "Static", "", SS_RIGHT | SS_SUNKEN, 55, 42, 20, 12},
    {IDC_START_MONTH_LABEL, "Static", "月度", SS_LEFT, 78, 44, 20, 8},
    {IDC_TILDE, "Static", "～", SS_CENTER, 100, 44, 10, 8},
    {IDC_END_MONTH, "Edit", "", ES_NUMBER | ES_RIGHT | WS_BORDER | WS_TABSTOP, 112, 42, 20, 12},
    {IDC_END_MONTH_LABEL, "Static", "月度(&E)", SS_LEFT, 135, 44, 30, 8},
    {IDC_TAX_INCLUDED, "Button", "税込みで集計する。(&Z)", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 62, 180, 10},
    {IDC_OUTPUT_GROUP, "Button", "出力先(&O)", BS_GROUPBOX, 7, 80, 235, 34},
    {IDC_OUTPUT, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 14, 93, 170, 12},
    {IDC_BROWSE, "Button", "参照(&D)...", BS_PUSHBUTTON | WS_TABSTOP, 188, 92, 46, 14},
};

// Centred, sunken statics for the fixed captions, whose text SetCaptions writes from the item
// file.
constexpr DWORD kCaptionStyle = SS_CENTER | SS_SUNKEN;
// The item buttons start with no text; SetCaptions gives each its caption and disables those whose
// caption is "-".
constexpr DWORD kItemStyle = BS_PUSHBUTTON | WS_TABSTOP;
// The new format's captions over button 1047 and caption 1060: hidden until
// its caption routine shows them.
constexpr bool kHidden = true;

// The ids here are the ones kOldPlaces, kNewPlaces and kMovedDown in sheet_files.cpp name, so an
// id changed here must change there too. 1025 lies over button 1047 and 1034 over caption 1060,
// both disabled and hidden until SetItemCaptionsUG30 shows them and hides 1047. The 14-wide group
// boxes with the 8-wide labels inside them form the brackets beside each column of buttons.
constexpr layer::DialogControlResource MainItems[] = {
    {1020, "Static", "", kCaptionStyle, 7, 5, 110, 12},
    {1026, "Button", "", kItemStyle, 7, 19, 110, 14},
    {1021, "Static", "", kCaptionStyle, 7, 35, 110, 12},
    {1028, "Button", "", BS_GROUPBOX, 7, 46, 14, 114},
    {1027, "Static", "○○○○のうち", SS_LEFT, 10, 72, 8, 60},
    {1029, "Button", "", kItemStyle, 22, 50, 95, 14},
    {1030, "Button", "", kItemStyle, 22, 66, 95, 14},
    {1031, "Button", "", kItemStyle, 22, 82, 95, 14},
    {1032, "Button", "", kItemStyle, 22, 98, 95, 14},
    {1033, "Button", "", kItemStyle, 22, 114, 95, 14},
    {1038, "Button", "", kItemStyle, 22, 130, 95, 14},
    {1039, "Button", "", kItemStyle, 22, 146, 95, 14},
    {1022, "Static", "", kCaptionStyle, 7, 167, 110, 12},
    {1037, "Button", "", BS_GROUPBOX, 7, 177, 14, 80},
    {1036, "Static", "販管費のうち", SS_LEFT, 9, 196, 8, 50},
    {1040, "Button", "", kItemStyle, 22, 182, 95, 14},
    {1041, "Button", "", kItemStyle, 22, 197, 95, 14},
    {1042, "Button", "", kItemStyle, 22, 212, 95, 14},
    {1043, "Button", "", kItemStyle, 22, 227, 95, 14},
    {1046, "Button", "", kItemStyle, 22, 243, 95, 14},
    {1023, "Static", "", kCaptionStyle, 7, 262, 110, 12},
    {1047, "Button", "", kItemStyle, 7, 276, 110, 14},
    {1025, "Static", "", kCaptionStyle | WS_DISABLED, 7, 277, 110, 12, kHidden},
    {1024, "Static", "", kCaptionStyle, 7, 292, 110, 12},
    {1034, "Static", "", kCaptionStyle | WS_DISABLED, 129, 5, 110, 12, kHidden},
    {1060, "Static", "資産の部合計", kCaptionStyle, 129, 5, 111, 12},
    {1045, "Button", "", BS_GROUPBOX, 129, 15, 14, 145},
    {1044, "Static", "資産のうち", SS_LEFT, 132, 63, 8, 43},
    {1048, "Button", "", kItemStyle, 145, 19, 95, 14},
    {1049, "Button", "", kItemStyle, 145, 35, 95, 14},
    {1050, "Button", "", kItemStyle, 145, 51, 95, 14},
    {1051, "Button", "", kItemStyle, 145, 67, 95, 14},
    {1052, "Button", "", kItemStyle, 145, 83, 95, 14},
    {1055, "Button", "", kItemStyle, 145, 99, 95, 14},
    {1056, "Button", "", kItemStyle, 145, 115, 95, 14},
    {1057, "Button", "", kItemStyle, 145, 131, 95, 14},
    {1058, "Button", "", kItemStyle, 145, 146, 95, 14},
    {1062, "Static", "負債の部合計", kCaptionStyle, 129, 167, 111, 12},
    {1054, "Button", "", BS_GROUPBOX, 129, 177, 14, 68},
    {1053, "Static", "負債のうち", SS_LEFT, 132, 195, 8, 41},
    {1061, "Button", "", kItemStyle, 145, 182, 95, 14},
    {1063, "Button", "", kItemStyle, 145, 198, 95, 14},
    {1064, "Button", "", kItemStyle, 145, 214, 95, 14},
    {1065, "Button", "", kItemStyle, 145, 230, 95, 14},
    {1035, "Static", "資本の部合計", kCaptionStyle, 129, 247, 111, 12},
};

// These reuse ids 1029 to 1036 from the main page. They stay distinct only because they sit on
// another page, which is why StCaptionPlace records the page as well as the id.
constexpr layer::DialogControlResource MonthlyItems[] = {
    {1029, "Button", "", kItemStyle, 7, 7, 111, 14},   {1030, "Button", "", kItemStyle, 7, 27, 111, 14},
    {1031, "Button", "", kItemStyle, 7, 47, 111, 14},  {1032, "Button", "", kItemStyle, 7, 67, 111, 14},
    {1033, "Button", "", kItemStyle, 7, 87, 111, 14},  {1034, "Button", "", kItemStyle, 7, 107, 111, 14},
    {1035, "Button", "", kItemStyle, 7, 127, 111, 14}, {1036, "Button", "", kItemStyle, 7, 147, 111, 14},
};

// Both bar ids must match the progress row, as the static_assert above checks.
constexpr layer::DialogControlResource Progress[] = {
    {IDC_MAIN_BAR, "msctls_progress32", "Progress1", WS_BORDER, 5, 6, 211, 22},
    {IDC_ACTIVITY_BAR, "msctls_progress32", "Progress2", WS_BORDER, 5, 29, 211, 10},
};

// Ids 1030 to 1034 appear again here and are unique only within this dialog.
constexpr layer::DialogControlResource Collect[] = {
    {1034, "Static", "", SS_CENTER | SS_SUNKEN, 5, 5, 155, 12},
    {1030, "SysListView32", "", LVS_REPORT | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP, 5, 20, 155, 107},
    {1031, "Button", "全ての科目から選択する。(&A)", BS_AUTOCHECKBOX | WS_TABSTOP, 5, 130, 155, 12},
    {1032, "Button", "設定(F12)", BS_PUSHBUTTON | WS_TABSTOP, 23, 148, 57, 14},
    {1033, "Button", "キャンセル(Esc)", BS_PUSHBUTTON | WS_TABSTOP, 86, 148, 57, 14},
};

// The three pages are WS_CHILD so the sheet can hold them. The progress window and the account
// selection are centred popups with a modal frame, and only the account selection has a system
// menu.
constexpr layer::DialogResource Dialogs[] = {
    {IDD_PAGE_CONDITIONS, "集計条件", WS_CHILD, kFont, 9, 0, 0, 249, 265, Conditions},
    {IDD_PAGE_MAIN_ITEMS, "主要科目", WS_CHILD, kFont, 9, 0, 0, 247, 311, MainItems},
    {IDD_PAGE_MONTHLY_ITEMS, "月別売上等", WS_CHILD, kFont, 9, 0, 0, 245, 265, MonthlyItems},
    {IDD_PROGRESS, "集計中", WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER, kFont, 9, 0, 0, 221, 44,
     Progress},
    {IDD_COLLECT, "集約科目対応設定", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, kFont,
     9, 0, 0, 166, 169, Collect},
};

}  // namespace

// The span views a namespace-scope constexpr array, so it stays valid for the whole run.
std::span<const layer::StringResource> StringTable()
{
    return Strings;
}

std::span<const layer::DialogResource> DialogTable()
{
    return Dialogs;
}

}  // namespace statements::overview
