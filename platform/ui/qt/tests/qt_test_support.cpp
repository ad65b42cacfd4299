// What the Qt host's tests share.
#include "qt_test_support.h"

#include <win32/crt.h>
#include <win32/sjis.h>

namespace qttest {
namespace {

// Template 130's controls in tab order. kShareholders starts a group and kMembers has no WS_GROUP,
// so the two radios form one group that ends at kLedger. DDX_Radio counts kShareholders as 0 and
// kMembers as 1.
const layer::DialogControlResource Controls[] = {
    {1005, "Static", "開始月(&S)", 0, 7, 9, 40, 8},
    {kStart, "Edit", "", ES_NUMBER | WS_BORDER | WS_TABSTOP, 50, 7, 20, 12},
    {kEnd, "Edit", "", ES_NUMBER | WS_BORDER | WS_TABSTOP, 80, 7, 20, 12},
    {kShareholders, "Button", "株主資本(&K)", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 7, 26, 120, 10},
    {kMembers, "Button", "社員資本(&M)", BS_AUTORADIOBUTTON, 7, 38, 120, 10},
    {kLedger, "Button", "総勘定元帳(&N)", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 7, 50, 120, 10},
    {1014, "Button", "出力先(&O)", BS_GROUPBOX, 4, 64, 232, 30},
    {kOutput, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 10, 76, 170, 12},
    {kBrowse, "Button", "参照(&D)...", WS_TABSTOP, 184, 75, 46, 14},
    {kList, "SysListView32", "", WS_BORDER | WS_TABSTOP, 7, 98, 226, 40},
    {kExecute, "Button", "実行(F12)", WS_TABSTOP | WS_GROUP, 110, 144, 60, 14},
    {kCancelButton, "Button", "キャンセル(Esc)", WS_TABSTOP, 176, 144, 60, 14},
};

const layer::DialogControlResource PageOne[] = {{1101, "Edit", "", WS_BORDER | WS_TABSTOP, 7, 7, 80, 12}};
const layer::DialogControlResource PageTwo[] = {{1201, "Edit", "", WS_BORDER | WS_TABSTOP, 7, 7, 80, 12}};
const layer::DialogControlResource Bars[] = {{1016, "msctls_progress32", "", WS_BORDER, 5, 6, 211, 22}};
// Control 2 runs from x 150 to 150 + 60 = 210, beyond the template's width of 160. Controls 3 and
// 4 end at 67 and 120, so both fit.
const layer::DialogControlResource Faulty[] = {
    {1, "Static", "とても長いラベルの文字列", 0, 7, 7, 20, 8},  // far too narrow
    {2, "Button", "実行(F12)", WS_TABSTOP, 150, 7, 60, 14},     // beyond the right edge
    {3, "Edit", "", WS_BORDER | WS_TABSTOP, 7, 20, 60, 12},
    {4, "Button", "参照(&D)...", WS_TABSTOP, 70, 20, 50, 14},
};

// The page templates 140 and 141 are WS_CHILD, and their captions become the sheet's tab names.
const layer::DialogResource Dialogs[] = {
    {130, "決算書 - 集計条件", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "ＭＳ Ｐゴシック", 9, 0, 0,
     240, 164, Controls},
    {140, "集計条件", WS_CHILD, "ＭＳ Ｐゴシック", 9, 0, 0, 200, 60, PageOne},
    {141, "出力項目", WS_CHILD, "ＭＳ Ｐゴシック", 9, 0, 0, 200, 60, PageTwo},
    {131, "集計中", WS_POPUP | WS_CAPTION | DS_MODALFRAME, "ＭＳ Ｐゴシック", 9, 0, 0, 221, 36, Bars},
    {kFaultyTemplate, "検査", WS_POPUP | WS_CAPTION, "ＭＳ Ｐゴシック", 9, 0, 0, 160, 60, Faulty},
};

const layer::StringResource Strings[] = {{1, "25.00.00"}};

}  // namespace

const layer::DialogResource* ConditionTemplate()
{
    // Template 130, the one ConditionDialog is built from.
    return &Dialogs[0];
}

// Commands and control notifications are bound to handlers here. The counters record how many
// times each arrived, for the tests to compare.
ConditionDialog::ConditionDialog() : CDialog(130)
{
    MapCommand(kExecute, [this] { OnExecute(); });
    MapCommand(kBrowse, [this] { OnBrowse(); });
    MapCommand(kCancelButton, [this] { OnCancel(); });
    MapControl(EN_CHANGE, kStart, [this] { ++changes; });
    MapControl(EN_KILLFOCUS, kStart, [this] { ++leftStart; });
    MapNotify(LVN_ITEMCHANGED, kList, [this](NMHDR*, LRESULT*) { ++listChanges; });
    MapNotify(NM_RCLICK, kList, [this](NMHDR*, LRESULT*) { ++rightClicks; });
}

void ConditionDialog::DoDataExchange(CDataExchange* dx)
{
    // start is bound as a control, so OnExecute can put the focus back on it; start and end are
    // held to two characters each.
    DDX_Control(dx, kStart, startEdit);
    DDX_Text(dx, kStart, start);
    DDV_MaxChars(dx, start, 2);
    DDX_Text(dx, kEnd, end);
    DDV_MaxChars(dx, end, 2);
    DDX_Radio(dx, kShareholders, statement);
    DDX_Check(dx, kLedger, ledger);
    DDX_Text(dx, kOutput, path);
}

BOOL ConditionDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    HWND list = ::GetDlgItem(m_hWnd, kList);
    // Gives the list check boxes and one code column 60 wide, then one row per entry of rows, in
    // order.
    layer::ListSetExStyle(list, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    layer::ListInsertColumn(list, 0, "コード", LVCFMT_LEFT, 60);
    for (size_t i = 0; i < rows.size(); ++i) layer::ListInsertRow(list, static_cast<int>(i), rows[i]);
    return TRUE;
}

BOOL ConditionDialog::PreTranslateMessage(MSG* msg)
{
    // GetKeyState is negative while a key is down, so plain holds only when Shift, Ctrl and Alt
    // are all up; Shift+F12 and the like fall through to CDialog.
    bool plain = GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
    if (msg->message == WM_KEYDOWN && plain && msg->wParam == VK_F12) {
        // F12 is handled before the dialog's own key handling, and TRUE marks the key as used.
        OnExecute();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void ConditionDialog::OnCancel()
{
    // The notice shows before the dialog ends with kCancelButton, so every way into OnCancel
    // leaves a box for the test to answer.
    MessageBox("｢決算書｣の集計を中止します。", "決算書", MB_ICONINFORMATION);
    EndDialog(kCancelButton);
}

void ConditionDialog::OnExecute()
{
    UpdateData(TRUE);
    int month = crt::atoi(start);
    // A month outside 1 to 12, such as 0 or 13, shows a warning and returns the focus to the start
    // edit, and the dialog stays open.
    if (month < 1 || month > 12) {
        MessageBox("集計期間に誤りがあります。", "決算書", MB_ICONWARNING);
        GotoDlgCtrl(&startEdit);
        return;
    }
    HWND list = ::GetDlgItem(m_hWnd, kList);
    // The list is cleared before it is filled, so a second Execute does not stack its rows on the
    // first one's.
    checkedRows.clear();
    for (int row = 0; row < layer::ListRowCount(list); ++row)
        checkedRows.push_back(layer::ListGetCheck(list, row));
    EndDialog(kExecute);
}

void ConditionDialog::OnBrowse()
{
    // The fields are read in first, so what was typed elsewhere survives the UpdateData(FALSE)
    // that writes the path back.
    UpdateData(TRUE);
    CFileDialog dialog(FALSE, "XML", "*.xml", OFN_HIDEREADONLY, "Xml Files (*.xml)|*.xml||", this);
    dialog.m_ofn.lpstrTitle = "保存ファイルを指定";
    // Only IDOK replaces the path; a cancelled file dialog leaves it as it was.
    if (dialog.DoModal() == IDOK) {
        path = dialog.GetPathName();
        UpdateData(FALSE);
    }
}

std::string Sjis(std::u8string_view text)
{
    // The UTF-8 bytes are viewed as char and converted to CP932, the encoding the A calls take in
    // these tests.
    return layer::Utf8ToCp932(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()))
        .value();
}

void QtTest::SetUp()
{
    // Strings and Dialogs are registered in SetUp for each test, before any test body creates a
    // dialog.
    resources = std::make_unique<layer::ResourceRegistration>(Strings, Dialogs);
}

}  // namespace qttest
