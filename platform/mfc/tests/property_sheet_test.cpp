// A property sheet of three pages in the manner of the overview statement's:
// pages made when first activated, its own bar of buttons and keys, page
// switching by script.
#include <gtest/gtest.h>

#include <mfc/afx.h>
#include <testsupport/temp_env.h>

#include <testsupport/script_host.h>
#include <testsupport/text.h>

namespace property_sheet_test {

namespace {

using testsupport::ScriptHost;
using testsupport::U8;
using Lines = std::vector<std::string>;

// Runs a three-page property sheet, ConditionSheet, through scripts. Each page appends "init" and
// "active" entries with its template id to the sheet's shared trace. The sheet hides the standard
// buttons, adds four buttons of its own with commands 2000-2003, and handles Esc, F12, F5 and F6
// itself while swallowing Alt+F4. The tests check the page creation order, ending through its own
// keys, steps aimed at hidden pages being refused, the pages' parent, and a modal dialog opened
// from a page button with the sheet carrying on after it.
const layer::DialogControlResource Page1Controls[] = {
    {1000, "Edit", "", ES_NUMBER | WS_TABSTOP, 50, 10, 20, 12},
    {1001, "Button", "税込(&Z)", BS_AUTOCHECKBOX | WS_TABSTOP, 50, 30, 80, 10},
};
const layer::DialogControlResource Page2Controls[] = {
    {1048, "Button", "売上高", WS_TABSTOP, 10, 10, 60, 14},
};
const layer::DialogControlResource Page3Controls[] = {
    {1060, "Button", "-", WS_TABSTOP | WS_DISABLED, 10, 10, 60, 14},
};

const layer::DialogControlResource NestedControls[] = {
    {1030, "Edit", "", WS_TABSTOP, 10, 10, 60, 12},
    {1032, "Button", "設定(F12)", WS_TABSTOP, 10, 30, 60, 14},
};

// Template 135 is a pop-up for the nested dialog; 132-134 are WS_CHILD templates for the three
// pages.
const layer::DialogResource Dialogs[] = {
    {135, "集約科目対応設定", WS_POPUP | WS_CAPTION, "", 9, 0, 0, 120, 60, NestedControls},
    {132, "集計条件", WS_CHILD, "", 9, 0, 0, 200, 150, Page1Controls},
    {133, "主要科目", WS_CHILD, "", 9, 0, 0, 200, 150, Page2Controls},
    {134, "月別売上等", WS_CHILD, "", 9, 0, 0, 200, 150, Page3Controls},
};

class Page : public CPropertyPage {
public:
    // The page keeps a reference to the trace, so the vector must outlive the page.
    Page(UINT id, std::vector<std::string>& trace) : CPropertyPage(id), trace_(trace) {}
    BOOL OnInitDialog() override
    {
        trace_.push_back("init " + std::to_string(PageTemplateId()));
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        trace_.push_back("active " + std::to_string(PageTemplateId()));
        return CPropertyPage::OnSetActive();
    }

private:
    std::vector<std::string>& trace_;
};

class FirstPage : public Page {
public:
    explicit FirstPage(std::vector<std::string>& trace) : Page(132, trace) {}
    // "3" is what the edit shows when the sheet opens; DDX_Text copies it in both directions.
    CString endMonth = "3";
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 1000, endMonth); }
};

// The sheet's own bar of buttons replaces the standard ones; Esc and F12
// are its own, and Alt+F4 never closes it.
class ConditionSheet : public CPropertySheet {
public:
    // No parent and start page 0, so page 0 is created first, before OnInitDialog's activations.
    ConditionSheet()
        : CPropertySheet("事業概況書 - 集計条件", nullptr, 0),
          first(trace),
          second(133, trace),
          third(134, trace)
    {
        AddPage(&first);
        AddPage(&second);
        AddPage(&third);
        MapCommand(2000, [this] { OnExecute(); });
        MapCommand(2001, [this] { OnCancelButton(); });
        // Back and next are clamped to indexes 0 and 2, the first and last of the three pages.
        MapCommand(2002, [this] { SetActivePage(std::max(0, GetActiveIndex() - 1)); });
        MapCommand(2003, [this] { SetActivePage(std::min(2, GetActiveIndex() + 1)); });
    }

    // Declared before the pages, so it is constructed before the initializers hand it to them by
    // reference.
    std::vector<std::string> trace;
    FirstPage first;
    Page second;
    Page third;
    CButton back, next, execute, cancel;
    // Counts which of OK, Cancel and Apply existed and were hidden; the first test expects all 3.
    int standardButtonsFound = 0;

    int OnCreate(LPCREATESTRUCT create) override
    {
        if (CPropertySheet::OnCreate(create) == -1) return -1;
        // Removing WS_SYSMENU takes away the caption's system menu and close box.
        ModifyStyle(WS_SYSMENU, 0);
        CRect none(0, 0, 0, 0);
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        // The buttons get an empty rectangle, but the transcript still lists them as the sheet's
        // controls.
        back.Create("前へ(F5)", style, none, this, 2002);
        next.Create("次へ(F6)", style, none, this, 2003);
        execute.Create("実行(F12)", style, none, this, 2000);
        cancel.Create("キャンセル(Esc)", style, none, this, 2001);
        return 0;
    }
    BOOL OnInitDialog() override
    {
        BOOL result = CPropertySheet::OnInitDialog();
        // Activating 2, then 1, then 0 creates every page now, ending on page 0. Page 0 was
        // already made on opening, so the trace gets init 134 and init 133 here, then "active
        // 132".
        SetActivePage(2);
        SetActivePage(1);
        SetActivePage(0);
        for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW}) {
            if (CWnd* button = GetDlgItem(id)) {
                ++standardButtonsFound;
                button->ShowWindow(SW_HIDE);
            }
        }
        return result;
    }
    void OnExecute()
    {
        // Only the active page's controls are saved, so a value typed on another page is not
        // copied back.
        if (CPropertyPage* page = GetActivePage()) page->UpdateData(TRUE);
        EndDialog(2000);
    }
    void OnCancelButton()
    {
        // The answers are not read; the sheet ends with 2001 whether Yes or No was chosen.
        MessageBox("入力した情報を保存して終了しますか？", "事業概況書", MB_YESNO | MB_ICONQUESTION);
        MessageBox("｢事業概況書｣の集計を中止します。", "事業概況書", MB_ICONINFORMATION);
        EndDialog(2001);
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // GetKeyState is negative while the key is held down.
        bool alt = GetKeyState(VK_MENU) < 0;
        // Alt+F4 with neither Shift nor Ctrl is consumed whatever the message type, so the sheet
        // is not closed by it.
        if (msg->wParam == VK_F4 && alt && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0)
            return TRUE;
        // Keys pressed with Alt, and keys not listed here, go on to the base class.
        if (msg->message == WM_KEYDOWN && !alt) {
            switch (msg->wParam) {
                case VK_ESCAPE:
                    OnCancelButton();
                    return TRUE;
                case VK_F12:
                    OnExecute();
                    return TRUE;
                case VK_F5:
                    SetActivePage(std::max(0, GetActiveIndex() - 1));
                    return TRUE;
                case VK_F6:
                    SetActivePage(std::min(2, GetActiveIndex() + 1));
                    return TRUE;
                default:
                    break;
            }
        }
        return CPropertySheet::PreTranslateMessage(msg);
    }
};

class Sheet : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    layer::ResourceRegistration resources{{}, Dialogs};
};

TEST_F(Sheet, MakesPagesWhenFirstActivatedAndEndsWithItsOwnValue)
{
    // Step 2 moves to page 1, step 3 back to page 0, and step 4 types 11. Alt+F4 is swallowed, and
    // F12 saves page 0 and ends with 2000.
    ScriptHost host(u8"dialog sheet\nkey F6\npage 0\nset 1000 11\nkey Alt+F4\nkey F12\n");
    ConditionSheet sheet;
    EXPECT_EQ(sheet.DoModal(), 2000);
    EXPECT_STREQ(sheet.first.endMonth, "11");
    EXPECT_EQ(sheet.standardButtonsFound, 3);
    // The sheet opens page 0 first, then its initialisation activates 2, 1, 0.
    EXPECT_EQ(sheet.trace,
              (std::vector<std::string>{"init 132", "active 132", "init 134", "active 134", "init 133",
                                        "active 133", "active 132", "active 133", "active 132"}));
    Lines expected = {
        U8(u8"sheet \"事業概況書 - 集計条件\" opened"),
        U8(u8"  button 2002 \"前へ(F5)\""),
        U8(u8"  button 2003 \"次へ(F6)\""),
        U8(u8"  button 2000 \"実行(F12)\""),
        U8(u8"  button 2001 \"キャンセル(Esc)\""),
        U8(u8"  button 1 \"OK\" hidden default"),
        U8(u8"  button 2 \"キャンセル\" hidden"),
        U8(u8"  button 12321 \"適用(&A)\" disabled hidden"),
        U8(u8"  page 0 132 \"集計条件\" active"),
        U8(u8"    edit 1000 \"3\" number focused"),
        U8(u8"    check 1001 \"税込(&Z)\""),
        U8(u8"  page 1 133 \"主要科目\""),
        U8(u8"    button 1048 \"売上高\""),
        U8(u8"  page 2 134 \"月別売上等\""),
        U8(u8"    button 1060 \"-\" disabled"),
        U8(u8"step 1: dialog sheet"),
        U8(u8"step 2: key F6"),
        U8(u8"sheet page 1 active"),
        U8(u8"step 3: page 0"),
        U8(u8"sheet page 0 active"),
        U8(u8"step 4: set 1000 11"),
        U8(u8"step 5: key Alt+F4"),
        U8(u8"step 6: key F12"),
        U8(u8"sheet closed 2000"),
    };
    EXPECT_EQ(host.Lines(), expected);
}

TEST_F(Sheet, UnansweredSheetIsCancelledThroughItsOwnEsc)
{
    ScriptHost host;
    ConditionSheet sheet;
    EXPECT_EQ(sheet.DoModal(), 2001);
    // The last four lines: with no steps the host presses Esc, and the two message boxes take
    // their default answers.
    Lines tail(host.Lines().end() - 4, host.Lines().end());
    EXPECT_EQ(tail, (Lines{"sheet unanswered: Esc",
                           U8(u8"message \"事業概況書\" question yesno "
                              u8"\"入力した情報を保存して終了しますか？\" -> no (unanswered)"),
                           U8(u8"message \"事業概況書\" information ok \"｢事業概況書｣の集計を中止します。\" "
                              u8"-> ok (unanswered)"),
                           "sheet closed 2001"}));
}

TEST_F(Sheet, StepsOnAnotherPagesControlsAreNotDone)
{
    // Step 1 clicks 1048 while page 0 is shown, so the click is refused. After page 1 the second
    // click runs. 1060 lives on the hidden page 2, and page 7 does not exist, which leaves exactly
    // one click.
    ScriptHost host(u8"click 1048\npage 1\nclick 1048\nclick 1060\npage 7\nkey F12\n");
    ConditionSheet sheet;
    int clicks = 0;
    sheet.second.MapCommand(1048, [&clicks] { ++clicks; });
    EXPECT_EQ(sheet.DoModal(), 2000);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(host.LinesHolding(u8"not done"),
              (Lines{"step 1 not done: control 1048 is hidden", "step 4 not done: control 1060 is hidden",
                     "step 5 not done: no page 7"}));
}

TEST_F(Sheet, PageParentIsTheSheet)
{
    ScriptHost host(u8"click 2000\n");
    ConditionSheet sheet;
    CWnd* parentSeen = nullptr;
    // The page's own message map answers WM_USER + 1 and reads its parent during the modal loop.
    sheet.first.MapMessage(WM_USER + 1, [&](WPARAM, LPARAM) -> LRESULT {
        parentSeen = sheet.first.GetParent();
        return 0;
    });
    // This mapping replaces the constructor's for 2000, because commands are searched newest
    // first.
    sheet.MapCommand(2000, [&sheet] {
        sheet.first.SendMessage(WM_USER + 1);
        sheet.EndDialog(2000);
    });
    EXPECT_EQ(sheet.DoModal(), 2000);
    EXPECT_EQ(parentSeen, &sheet);
}

// A page's button opens a modal dialog over the open sheet: the dialog takes
// the steps written for it, the sheet the steps after it closes; a nested
// dialog left without steps is cancelled and the sheet goes on.
TEST_F(Sheet, ModalDialogFromAPageButtonAndTheSheetGoesOnAfterIt)
{
    ScriptHost host(
        u8"dialog sheet\npage 1\nclick 1048\ndialog 135\nset 1030 abc\nclick 1032\n"
        u8"dialog sheet\nclick 1048\ndialog sheet\npage 0\nset 1000 7\nkey F12\n");
    ConditionSheet sheet;
    std::vector<int> results;
    std::vector<std::string> texts;
    // Each click opens dialog 135 modally from page 1. The first run has its own steps ("dialog
    // 135", set, click 1032). The second is followed at once by "dialog sheet", so it has no steps
    // and is cancelled.
    sheet.second.MapCommand(1048, [&] {
        CDialog dialog(135);
        dialog.MapCommand(1032, [&dialog, &texts] {
            CString text;
            dialog.GetDlgItemText(1030, text);
            texts.push_back(static_cast<const char*>(text));
            dialog.EndDialog(1032);
        });
        results.push_back(static_cast<int>(dialog.DoModal()));
    });
    EXPECT_EQ(sheet.DoModal(), 2000);
    EXPECT_EQ(results, (std::vector<int>{1032, IDCANCEL}));
    EXPECT_EQ(texts, (std::vector<std::string>{"abc"}));
    EXPECT_STREQ(sheet.first.endMonth, "7");
    // Both nested dialogs close, but only the second is recorded as unanswered.
    EXPECT_EQ(host.LinesHolding(u8"dialog 135 closed").size(), 2u);
    EXPECT_EQ(host.LinesHolding(u8"dialog 135 unanswered").size(), 1u);
}

}  // namespace

}  // namespace property_sheet_test
