// Pop-up menus, file dialogs, list views and tooltips inside a dialog, as
// the account selection dialog and the item pages use them.
#include <gtest/gtest.h>

#include <mfc/afx.h>
#include <testsupport/temp_env.h>

#include <testsupport/script_host.h>
#include <testsupport/text.h>

namespace prompts_test {

namespace {

using testsupport::ScriptHost;
using testsupport::U8;
using Lines = std::vector<std::string>;

// Drives a modal dialog built from template 134 and other prompts with scripts. The script host
// answers list row changes, right-click menus and keys, and records each step. CollectDialog maps
// its buttons and the list's NM_RCLICK notification, fills a three-row checkbox list and gives the
// Set button a tooltip. OnSet collects the checked rows, writes their count into the tooltip and
// ends with 1032. The remaining tests check file dialogs cancelled or left unanswered, a file
// dialog answer split into path, name and extension, and the state of a system menu's Close item.
const layer::DialogControlResource CollectControls[] = {
    {1034, "Static", "", SS_CENTER | SS_SUNKEN, 5, 5, 155, 12},
    {1030, "SysListView32", "", LVS_REPORT | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP, 5, 20, 155, 107},
    {1031, "Button", "全ての科目から選択する。(&A)", BS_AUTOCHECKBOX | WS_TABSTOP, 5, 130, 155, 12},
    {1032, "Button", "設定(F12)", WS_TABSTOP, 23, 148, 57, 14},
    {1033, "Button", "キャンセル(Esc)", WS_TABSTOP, 86, 148, 57, 14},
};

const layer::DialogResource Dialogs[] = {
    {134, "集約科目対応設定", WS_POPUP | WS_CAPTION | DS_MODALFRAME, "ＭＳ Ｐゴシック", 9, 0, 0, 166, 169,
     CollectControls},
};

class CollectDialog : public CDialog {
public:
    // Commands are matched by id; Cancel ends the dialog with its own id, 1033, not IDCANCEL.
    CollectDialog() : CDialog(134, nullptr)
    {
        MapCommand(1032, [this] { OnSet(); });
        MapCommand(1033, [this] { EndDialog(1033); });
        // Only a right click on list 1030 opens the menu; the handler reports 0 through result.
        MapNotify(NM_RCLICK, 1030, [this](NMHDR*, LRESULT* result) {
            OnListRightClick();
            *result = 0;
        });
    }
    CListCtrl list;
    CButton setButton;
    CToolTipCtrl tips;
    std::vector<int> checkedRows;
    // Starts at 99 so the test can tell a menu closed without a choice (0) from no menu having
    // run.
    UINT menuAnswer = 99;

    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, 1032, setButton);
        DDX_Control(dx, 1030, list);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Checkbox rows are needed for SetCheck and GetCheck below.
        list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        CRect client;
        list.GetClientRect(&client);
        // The code column gets three fourteenths of the client width, divided first. For a width
        // of 280: 280 / 14 = 20, so 60 for codes and 220 for names.
        list.InsertColumn(0, "コード", LVCFMT_LEFT, 3 * (client.Width() / 14));
        list.InsertColumn(1, "科目名", LVCFMT_LEFT, client.Width() - 3 * (client.Width() / 14));
        const char* rows[][2] = {{"111", "現金"}, {"112", "当座預金"}, {"113", "普通預金"}};
        for (int i = 0; i < 3; ++i) {
            list.InsertItem(i, rows[i][0]);
            list.SetItemText(i, 1, rows[i][1]);
        }
        // Row 0 is the default check, shown as "row 0 on" in the opening transcript.
        list.SetCheck(0);
        // AddTool fails for a tool with no window, so setButton must already be bound by the DDX
        // step of CDialog::OnInitDialog above.
        tips.Create(this);
        tips.Activate(TRUE);
        tips.SetMaxTipWidth(800);
        tips.AddTool(&setButton, "集約されている科目はありません。");
        return TRUE;
    }
    void OnListRightClick()
    {
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, 1, "デフォルトのチェック状態に戻す");
        menu.AppendMenu(MF_STRING, 2, "表示されている科目を全てチェック");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING | MF_GRAYED, 3, "使えない");
        POINT at;
        GetCursorPos(&at);
        // With TPM_RETURNCMD the chosen id comes back as the result instead of a command message,
        // and 0 when the menu is closed without a choice.
        menuAnswer = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, this));
        // Only choice 2 acts (checking every row); choice 1 and a dismissed menu change nothing.
        if (menuAnswer == 2)
            for (int i = 0; i < list.GetItemCount(); ++i) list.SetCheck(i);
    }
    void OnSet()
    {
        // Trace of the test: row 0 starts on, step 1 turns on row 2, menu choice 2 checks all
        // three, step 6 turns off row 1. That leaves rows 0 and 2, so the tooltip becomes "2 科目".
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (list.GetCheck(i)) checkedRows.push_back(i);
        CString text;
        text.Format("%d 科目", static_cast<int>(checkedRows.size()));
        tips.UpdateTipText(text, &setButton);
        EndDialog(1032);
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // F12 is taken before the dialog's own key handling and consumed by returning TRUE.
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F12) {
            OnSet();
            return TRUE;
        }
        return CDialog::PreTranslateMessage(msg);
    }
};

class Prompts : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    layer::ResourceRegistration resources{{}, Dialogs};
};

TEST_F(Prompts, ListRowsMenusAndTooltipsAnsweredAndRecorded)
{
    ScriptHost host(
        u8"row 1030 2 on\nrclick 1030\nmenu 2\nrclick 1030\nmenu none\nrow 1030 1 off\nkey F12\n");
    CollectDialog dialog;
    // DoModal returns the value given to EndDialog in OnSet.
    EXPECT_EQ(dialog.DoModal(), 1032);
    EXPECT_EQ(dialog.menuAnswer, 0u) << "the second menu was closed without a choice";
    EXPECT_EQ(dialog.checkedRows, (std::vector<int>{0, 2}));
    Lines expected = {
        U8(u8"dialog 134 \"集約科目対応設定\" opened"),
        U8(u8"  static 1034 \"\""),
        U8(u8"  list 1030 rows 3 focused"),
        U8(u8"    row 0 on \"111\" \"現金\""),
        U8(u8"    row 1 off \"112\" \"当座預金\""),
        U8(u8"    row 2 off \"113\" \"普通預金\""),
        U8(u8"  check 1031 \"全ての科目から選択する。(&A)\""),
        U8(u8"  button 1032 \"設定(F12)\""),
        U8(u8"  button 1033 \"キャンセル(Esc)\""),
        U8(u8"  tooltip 1032 \"集約されている科目はありません。\""),
        U8(u8"step 1: row 1030 2 on"),
        U8(u8"step 2: rclick 1030"),
        U8(u8"menu 1 \"デフォルトのチェック状態に戻す\" | 2 \"表示されている科目を全てチェック\" -> 2 (step "
           u8"3)"),
        U8(u8"step 4: rclick 1030"),
        U8(u8"menu 1 \"デフォルトのチェック状態に戻す\" | 2 \"表示されている科目を全てチェック\" -> none "
           u8"(step 5)"),
        U8(u8"step 6: row 1030 1 off"),
        U8(u8"step 7: key F12"),
        U8(u8"tooltip 134 1032 \"2 科目\""),
        U8(u8"dialog 134 closed 1032"),
    };
    EXPECT_EQ(host.Lines(), expected);
}

TEST_F(Prompts, FileDialogCancelledOrUnansweredKeepsTheFileName)
{
    ScriptHost host(u8"file cancel\n");
    // The script has one step. Round one consumes it ("cancel (step 1)"), and round two finds no
    // steps left and is cancelled as unanswered. In both rounds the initial file name "*.xml"
    // stays in lpstrFile and the path stays empty.
    for (int round = 0; round < 2; ++round) {
        CFileDialog dialog(FALSE, "XML", "*.xml", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                           "Xml Files (*.xml)|*.xml||");
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_STREQ(dialog.m_ofn.lpstrFile, "*.xml");
        EXPECT_STREQ(dialog.GetPathName(), "");
    }
    EXPECT_EQ(host.LinesHolding(u8"cancel (unanswered)").size(), 1u);
    EXPECT_EQ(host.LinesHolding(u8"cancel (step 1)").size(), 1u);
}

TEST_F(Prompts, FileDialogAnswerNamesPathFileAndExtension)
{
    ScriptHost host(u8"file \"Z:\\帳票\\決算 2025.xml\"\n");
    // With no initial name, the answered path is written into lpstrFile.
    CFileDialog dialog(FALSE, "XML", nullptr, OFN_FILEMUSTEXIST, "Xml Files (*.xml)|*.xml||");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(dialog.GetPathName(), "Z:\\帳票\\決算 2025.xml");
    // The file name is the part after the last backslash, and the extension is the part after the
    // dot, without the dot.
    EXPECT_STREQ(dialog.GetFileName(), "決算 2025.xml");
    EXPECT_STREQ(dialog.GetFileExt(), "xml");
    EXPECT_STREQ(dialog.m_ofn.lpstrFile, "Z:\\帳票\\決算 2025.xml");
}

TEST_F(Prompts, SystemMenuKeepsTheCloseItemsState)
{
    CWnd window;
    ASSERT_TRUE(window.Create("Frame", "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 10, 10), nullptr, 0));
    CMenu* menu = window.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    // EnableMenuItem returns the item's previous state, here MF_ENABLED before it is grayed.
    EXPECT_EQ(menu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(menu->GetMenuState(SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    // A second GetSystemMenu(FALSE) returns the same object, so the grayed state is kept.
    EXPECT_EQ(window.GetSystemMenu(FALSE), menu);
    // An id with no item gives 0xFFFFFFFF, the -1 failure value.
    EXPECT_EQ(menu->EnableMenuItem(12345, MF_GRAYED), 0xFFFFFFFFu);
}

}  // namespace

}  // namespace prompts_test
