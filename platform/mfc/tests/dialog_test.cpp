// Modal dialogs from a template, driven by a script: keys through the
// pre-translation chain, the standard keys, data exchange, owners and
// missing templates.
#include <gtest/gtest.h>

#include <mfc/afx.h>
#include <testsupport/temp_env.h>
#include <win32/crt.h>

#include <testsupport/script_host.h>
#include <testsupport/text.h>

namespace dialog_test {

namespace {

using testsupport::ScriptHost;
using testsupport::U8;
using Lines = std::vector<std::string>;

// Controls in creation order, which is also the order the host lists them and the order Tab walks
// them. WS_GROUP on 1019 starts a group holding both radios (1019, 1020), and WS_GROUP on 1021
// closes that group before the check box.
const layer::DialogControlResource ConditionControls[] = {
    {1005, "Static", "事業所名", 0, 7, 7, 40, 8},
    {1016, "Edit", "", ES_NUMBER | WS_TABSTOP, 50, 20, 20, 12},
    {1000, "Edit", "", ES_NUMBER | WS_TABSTOP, 80, 20, 20, 12},
    {1019, "Button", "株主資本", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 7, 40, 150, 10},
    {1020, "Button", "社員資本", BS_AUTORADIOBUTTON, 7, 52, 150, 10},
    {1021, "Button", "総勘定元帳", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 7, 64, 150, 10},
    {1015, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, 7, 80, 180, 12},
    {1001, "Button", "参照(&D)...", WS_TABSTOP, 190, 80, 50, 14},
    {1002, "Button", "実行(F12)", WS_TABSTOP, 100, 160, 60, 14},
    {1003, "Button", "キャンセル(Esc)", WS_TABSTOP, 170, 160, 60, 14},
};

// Template 130, which ConditionDialog names in its constructor; its last field is the control
// table above.
const layer::DialogResource Dialogs[] = {
    {130, "決算書 - 集計条件", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "ＭＳ Ｐゴシック", 9, 0, 0,
     250, 180, ConditionControls},
};

// Registered with the template by the fixture.
const layer::StringResource Strings[] = {{1, "25.00.00"}};

// A conditions dialog in the manner of the link components': F12 executes,
// Enter in the start month moves on, the cancel notice ends with 1003.
class ConditionDialog : public CDialog {
public:
    // The three buttons are routed to the handlers here. Mapping 1003 to OnCancel means the cancel
    // button ends with 1003 after the box, the same path that Esc takes through the base's
    // IDCANCEL.
    explicit ConditionDialog(CWnd* parent = nullptr) : CDialog(130, parent)
    {
        MapCommand(1002, [this] { OnExecute(); });
        MapCommand(1001, [this] { OnBrowse(); });
        MapCommand(1003, [this] { OnCancel(); });
    }

    // Bound by DDX_Control, so GetDlgItem(1016) answers this member rather than a temporary.
    CEdit startEdit;
    CEdit endEdit;
    CEdit outputEdit;
    CButton execute;
    // Text of 1016, at most 2 characters; OnExecute reads it as the start month.
    CString start;
    // Written to 1000 when the dialog opens, which is why the log shows that edit holding "3".
    CString end = "3";
    CString path;
    // Index of the checked radio in the group that starts at 1019; 0 checks 1019, 1 checks 1020.
    int statement = 0;
    // 1 checks box 1021 when the dialog opens.
    int ledger = 1;
    // Id of the control that had the focus at each OnExecute, or 0 when nothing had it.
    std::vector<int> focusAtExecute;
    // Stays true when there is no parent, because OnInitDialog only overwrites it when GetParent
    // is non-null.
    bool ownerEnabledAtInit = true;

    // Runs both ways: from the base OnInitDialog to fill the controls, and from UpdateData(TRUE)
    // or the base OnOK to read them back. Each DDV_MaxChars follows its DDX_Text, and the opening
    // listing shows its limit of 2 on the edit.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, 1016, startEdit);
        DDX_Control(dx, 1000, endEdit);
        DDX_Control(dx, 1015, outputEdit);
        DDX_Control(dx, 1002, execute);
        DDX_Text(dx, 1016, start);
        DDV_MaxChars(dx, start, 2);
        DDX_Text(dx, 1000, end);
        DDV_MaxChars(dx, end, 2);
        DDX_Radio(dx, 1019, statement);
        DDX_Check(dx, 1021, ledger);
        DDX_Text(dx, 1015, path);
    }

    BOOL OnInitDialog() override
    {
        // The base runs the data exchange first, so outputEdit is bound before LimitText is sent
        // to it. The log shows that limit as "limit 255".
        CDialog::OnInitDialog();
        outputEdit.LimitText(255);
        // While the modal dialog runs, its owner is already disabled, so an enabled owner reads
        // false here.
        if (CWnd* owner = GetParent()) ownerEnabledAtInit = owner->IsWindowEnabled() != FALSE;
        // TRUE leaves the focus on the first tab stop, which is 1016 ("focused" in the log).
        return TRUE;
    }

    void OnExecute()
    {
        // Recorded before UpdateData or any focus move, so it shows where F12 or the click found
        // the focus.
        focusAtExecute.push_back(GetFocus() ? GetFocus()->GetDlgCtrlID() : 0);
        UpdateData(TRUE);
        int month = crt::atoi(start);
        // The check also rejects 0, which is what an empty field gives. Example: "13" fails, the
        // warning box appears, focus returns to 1016 and the dialog stays open; "4" passes.
        if (month < 1 || month > 12) {
            MessageBox("集計期間に誤りがあります。", "決算書", MB_ICONWARNING);
            GotoDlgCtrl(&startEdit);
            return;
        }
        // With no path the file dialog opens instead, and the dialog stays open until a later
        // execute finds a path.
        if (path.IsEmpty()) {
            OnBrowse();
            return;
        }
        EndDialog(1002);
    }

    // Reads the fields first because the later UpdateData(FALSE) writes every member back to its
    // control; without the read, a month typed since the last exchange would be overwritten.
    void OnBrowse()
    {
        UpdateData(TRUE);
        // FALSE asks for a save dialog, logged as "file save" with these flags, folder and title.
        CFileDialog dialog(FALSE, "XML", "*.xml",
                           OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                           "Xml Files (*.xml)|*.xml||", this);
        dialog.m_ofn.lpstrInitialDir = "Z:\\tmp\\";
        dialog.m_ofn.lpstrTitle = "保存ファイルを指定";
        if (dialog.DoModal() == IDOK) {
            path = dialog.GetPathName();
            UpdateData(FALSE);
        }
        // Runs whether or not a file was chosen, so the next F12 finds the focus on 1002.
        execute.SetFocus();
    }

    // Reached from button 1003, from Esc and from Alt+F4 through the base. It ends with 1003, not
    // IDCANCEL.
    void OnCancel() override
    {
        MessageBox("｢決算書｣の集計を中止します。", "決算書", MB_ICONINFORMATION);
        EndDialog(1003);
    }

    // Runs before the base's dialog-key handling, so F12 and Enter in 1016 are taken here before
    // the base can turn Enter into IDOK.
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // GetKeyState is negative while the key is down, so plain means none of Shift, Ctrl or Alt
        // is held; Shift+F12, for example, falls through to the base.
        bool plain = GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
        if (msg->message == WM_KEYDOWN && plain) {
            if (msg->wParam == VK_F12) {
                OnExecute();
                return TRUE;
            }
            // Enter anywhere else goes to the base. On a push button that clicks the button; on
            // other controls it sends IDOK.
            if (msg->wParam == VK_RETURN && msg->hwnd == startEdit.m_hWnd) {
                GotoDlgCtrl(&endEdit);
                return TRUE;
            }
        }
        return CDialog::PreTranslateMessage(msg);
    }
};

// env is declared first, so it is built before the registration and outlives it; the registration
// keeps template 130 and the strings for the length of each test.
class Dialogs_ : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    layer::ResourceRegistration resources{Strings, Dialogs};
};

using ModalDialog = Dialogs_;

TEST_F(ModalDialog, IsAnsweredByScriptThroughKeysFieldsBoxesAndFileDialogs)
{
    // Step 4 answers the warning from the first F12. The first F12 fails on month 13, the second
    // finds no path and opens the file dialog that step 8 answers, and the third ends the dialog
    // with 1002.
    ScriptHost host(
        u8"dialog 130\n"
        u8"set 1016 13\n"
        u8"key F12\n"
        u8"answer ok 誤り\n"
        u8"set 1016 4\n"
        u8"key Enter\n"
        u8"key F12\n"
        u8"file Z:\\tmp\\out.xml\n"
        u8"key F12\n");
    ConditionDialog dialog;
    EXPECT_EQ(dialog.DoModal(), 1002);
    EXPECT_STREQ(dialog.start, "4");
    EXPECT_STREQ(dialog.path, "Z:\\tmp\\out.xml");
    EXPECT_EQ(dialog.statement, 0);
    EXPECT_EQ(dialog.ledger, 1);
    // F12 with the focus in the start month, then in the end month (Enter
    // moved it), then on the execute button (the browse put it there).
    EXPECT_EQ(dialog.focusAtExecute, (std::vector<int>{1016, 1000, 1002}));
    // DoModal destroys the window before it returns.
    EXPECT_FALSE(dialog.m_hWnd) << "the window went with the end of the dialog";
    // First the opening listing of each control with its starting state, then each step. Boxes and
    // the file dialog are logged with the step that answered them.
    Lines expected = {
        U8(u8"dialog 130 \"決算書 - 集計条件\" opened"),
        U8(u8"  static 1005 \"事業所名\""),
        U8(u8"  edit 1016 \"\" number limit 2 focused"),
        U8(u8"  edit 1000 \"3\" number limit 2"),
        U8(u8"  radio 1019 \"株主資本\" checked"),
        U8(u8"  radio 1020 \"社員資本\""),
        U8(u8"  check 1021 \"総勘定元帳\" checked"),
        U8(u8"  edit 1015 \"\" limit 255"),
        U8(u8"  button 1001 \"参照(&D)...\""),
        U8(u8"  button 1002 \"実行(F12)\""),
        U8(u8"  button 1003 \"キャンセル(Esc)\""),
        U8(u8"step 1: dialog 130"),
        U8(u8"step 2: set 1016 13"),
        U8(u8"step 3: key F12"),
        U8(u8"message \"決算書\" warning ok \"集計期間に誤りがあります。\" -> ok (step 4)"),
        U8(u8"step 5: set 1016 4"),
        U8(u8"step 6: key Enter"),
        U8(u8"step 7: key F12"),
        U8(u8"file save \"保存ファイルを指定\" folder \"Z:\\tmp\\\" name \"*.xml\" ext \"XML\" filter "
           u8"\"Xml Files (*.xml)|*.xml||\" flags hidereadonly|nochangedir|pathmustexist|filemustexist -> "
           u8"\"Z:\\tmp\\out.xml\" (step 8)"),
        U8(u8"step 9: key F12"),
        U8(u8"dialog 130 closed 1002"),
    };
    EXPECT_EQ(host.Lines(), expected);
}

TEST_F(ModalDialog, EscReachesOnCancelThroughTheStandardKeys)
{
    // Esc is not taken by PreTranslateMessage; the base sends IDCANCEL, which reaches OnCancel,
    // and the box it shows takes step 2.
    ScriptHost host(u8"key Esc\nanswer ok\n");
    ConditionDialog dialog;
    EXPECT_EQ(dialog.DoModal(), 1003);
    EXPECT_EQ(
        host.LinesHolding(u8"message"),
        Lines{U8(u8"message \"決算書\" information ok \"｢決算書｣の集計を中止します。\" -> ok (step 2)")});
}

TEST_F(ModalDialog, WithoutStepsIsCancelledAndNoted)
{
    // An empty script: the host answers the dialog with Esc and the box as unanswered.
    ScriptHost host;
    ConditionDialog dialog;
    EXPECT_EQ(dialog.DoModal(), 1003);
    // The opening listing guarantees there are more than three lines.
    Lines tail(host.Lines().end() - 3, host.Lines().end());
    EXPECT_EQ(
        tail,
        (Lines{U8(u8"dialog 130 unanswered: Esc"),
               U8(u8"message \"決算書\" information ok \"｢決算書｣の集計を中止します。\" -> ok (unanswered)"),
               U8(u8"dialog 130 closed 1003")}));
}

TEST_F(ModalDialog, EnterOffAPushButtonSendsIdokToOnOk)
{
    // The radio button has the focus: the dialog sends IDOK, which the class
    // leaves to the base: the data is saved and the dialog ends with 1.
    ScriptHost host(u8"radio 1020\nset 1016 7\nfocus 1020\nkey Enter\n");
    ConditionDialog dialog;
    // IDOK goes to the base OnOK, which reads the fields: the checked radio 1020 gives statement 1
    // and the field gives "7".
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.statement, 1);
    EXPECT_STREQ(dialog.start, "7");
}

TEST_F(ModalDialog, EnterOnAPushButtonClicksIt)
{
    // Month 5 is valid and the path is not empty, so the click on 1002 runs OnExecute through to
    // EndDialog(1002).
    ScriptHost host(u8"set 1016 5\nset 1015 Z:\\a.xml\nfocus 1002\nkey Enter\n");
    ConditionDialog dialog;
    EXPECT_EQ(dialog.DoModal(), 1002);
}

TEST_F(ModalDialog, AltF4ClosesThroughOnCancelUnlessAHandlerTakesTheClose)
{
    {
        // Alt+F4 becomes a close that the base turns into OnCancel; its box uses the only other
        // step, leaving none.
        ScriptHost host(u8"key Alt+F4\nanswer ok\n");
        ConditionDialog dialog;
        EXPECT_EQ(dialog.DoModal(), 1003);
        EXPECT_EQ(host.StepsLeft(), 0u);
    }
    ScriptHost host(u8"key Alt+F4\n");
    ConditionDialog dialog;
    int closes = 0;
    // Returning 0 without calling the base swallows the close. The script then runs out, and the
    // host's Esc ends the dialog through OnCancel.
    dialog.MapMessage(WM_CLOSE, [&closes](WPARAM, LPARAM) -> LRESULT {
        ++closes;
        return 0;
    });
    EXPECT_EQ(dialog.DoModal(), 1003);
    // The close was swallowed; only the unanswered dialog's Esc ended it.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(host.LinesHolding(u8"unanswered: Esc").size(), 1u);
}

TEST_F(ModalDialog, TabMovesAlongTheTabStops)
{
    // Focus starts on 1016. Tab goes to 1000, then 1019; Shift+Tab returns to 1000; F12 records
    // 1000 and fails on the empty month. The steps after that answer the warning, then cancel and
    // answer the cancel box.
    ScriptHost host(u8"key Tab\nkey Tab\nkey Shift+Tab\nkey F12\nanswer ok\nkey Esc\nanswer ok\n");
    ConditionDialog dialog;
    dialog.DoModal();
    // 1016 -> 1000 -> 1019 -> back to 1000.
    EXPECT_EQ(dialog.focusAtExecute, std::vector<int>{1000});
}

TEST_F(ModalDialog, TabFromARadioInsideItsGroupGoesToTheNextStop)
{
    // Only the group's first radio is a tab stop, as in a template.
    const layer::DialogControlResource controls[] = {
        {1, "Button", "a", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 0, 10, 10},
        {2, "Button", "b", BS_AUTORADIOBUTTON, 0, 10, 10, 10},
        {3, "Button", "c", BS_AUTORADIOBUTTON, 0, 20, 10, 10},
        {4, "Edit", "", WS_TABSTOP | WS_GROUP, 0, 30, 10, 10},
        {5, "Edit", "", WS_TABSTOP, 0, 40, 10, 10},
    };
    const layer::DialogResource templates[] = {{501, "r", WS_POPUP, "", 9, 0, 0, 50, 60, controls}};
    layer::ResourceRegistration registration({}, templates);
    struct Focus : CDialog {
        Focus() : CDialog(501) {}
        std::vector<int> seen;
        BOOL PreTranslateMessage(MSG* msg) override
        {
            if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_F5)) {
                // F5 is taken before the base so it only samples the focus; the script's Esc then
                // ends the dialog.
                seen.push_back(CWnd::GetFocus()->GetDlgCtrlID());
                return TRUE;
            }
            return CDialog::PreTranslateMessage(msg);
        }
    } dialog;
    // Tab from radio 2 skips the rest of its group and lands on 4; Shift+Tab from radio 3 lands on
    // 1, the group's tab stop.
    ScriptHost host(u8"focus 2\nkey Tab\nkey F5\nfocus 3\nkey Shift+Tab\nkey F5\nkey Esc\n");
    dialog.DoModal();
    EXPECT_EQ(dialog.seen, (std::vector<int>{4, 1}));
}

TEST_F(ModalDialog, NumbersThatAreNotNumbersBecomeZero)
{
    struct Case {
        const char8_t* typed;
        int value;
    };
    // Text that does not parse, is empty, or does not fit gives 0 with no validation box. Both
    // members start at -5, so a 0 shows the exchange wrote them.
    const Case cases[] = {{u8"12", 12}, {u8"", 0}, {u8"1a", 0}, {u8"99999999999", 0}};
    const layer::DialogControlResource controls[] = {{1, "Edit", "", WS_TABSTOP, 0, 0, 10, 10},
                                                     {2, "Edit", "", WS_TABSTOP, 0, 0, 10, 10}};
    const layer::DialogResource templates[] = {{500, "n", WS_POPUP, "", 9, 0, 0, 50, 50, controls}};
    layer::ResourceRegistration registration({}, templates);
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.typed));
        // The value is quoted so that the empty case sets an empty field. Enter in an edit sends
        // IDOK, and the base OnOK runs the exchange.
        ScriptHost host(std::u8string(u8"set 1 \"") + c.typed + u8"\"\nset 2 \"" + c.typed +
                        u8"\"\nkey Enter\n");
        struct Numbers : CDialog {
            Numbers() : CDialog(500) {}
            int number = -5;
            short small = -5;
            void DoDataExchange(CDataExchange* dx) override
            {
                DDX_Text(dx, 1, number);
                DDX_Text(dx, 2, small);
            }
        } dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK) << "no validation box stops the dialog";
        EXPECT_EQ(dialog.number, c.value);
        EXPECT_EQ(dialog.small, c.value == 99999999999 ? 0 : c.value);
        EXPECT_TRUE(host.LinesHolding(u8"message").empty());
    }
}

TEST_F(ModalDialog, DisablesAnEnabledOwnerWhileItRuns)
{
    ScriptHost host(u8"key Esc\nanswer ok\nkey Esc\nanswer ok\n");
    CWnd owner;
    // A top-level plain window, used only as the owner.
    ASSERT_TRUE(owner.Create("Plain", "owner", WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
    ConditionDialog first(&owner);
    // Inside DoModal the owner is disabled (as OnInitDialog saw it) and is enabled again when the
    // dialog ends.
    first.DoModal();
    EXPECT_FALSE(first.ownerEnabledAtInit);
    EXPECT_TRUE(owner.IsWindowEnabled());

    // An owner that was disabled before stays disabled.
    owner.EnableWindow(FALSE);
    ConditionDialog second(&owner);
    second.DoModal();
    EXPECT_FALSE(owner.IsWindowEnabled());
}

TEST_F(ModalDialog, MissingTemplateAnswersMinusOne)
{
    ScriptHost host;
    // A bare CDialog with an unregistered id: DoModal answers -1 and the host logs only the
    // missing template.
    CDialog dialog(999);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(host.Lines(), Lines{"dialog 999 missing"});
}

TEST_F(ModalDialog, EndedDuringInitialisationOpensAndClosesAtOnce)
{
    ScriptHost host(u8"answer ok\n");
    // Ends inside OnInitDialog, so the box comes before anything else is logged. The dialog closes
    // with 1003 without waiting for a step and without the host's Esc.
    struct Refusing : ConditionDialog {
        BOOL OnInitDialog() override
        {
            ConditionDialog::OnInitDialog();
            MessageBox("過去実績データは使用できません。", "決算書", MB_ICONWARNING);
            EndDialog(1003);
            return FALSE;
        }
    } dialog;
    EXPECT_EQ(dialog.DoModal(), 1003);
    EXPECT_EQ(host.Lines().front(),
              U8(u8"message \"決算書\" warning ok \"過去実績データは使用できません。\" -> ok (step 1)"));
    EXPECT_EQ(host.Lines().back(), "dialog 130 closed 1003");
    EXPECT_TRUE(host.LinesHolding(u8"unanswered").empty());
}

TEST_F(ModalDialog, PumpsPostedMessagesAndAnswersTemporariesOfTheWindowsClass)
{
    ScriptHost host(u8"click 1002\n");
    // Check runs from a posted message inside the modal loop, while the window and its controls
    // still exist.
    struct Probe : ConditionDialog {
        void Check()
        {
            // Unbound controls come back as temporary objects whose class follows the control's
            // window class.
            EXPECT_NE(dynamic_cast<CEdit*>(GetDlgItem(1015)), nullptr);
            EXPECT_NE(dynamic_cast<CButton*>(GetDlgItem(1001)), nullptr);
            EXPECT_NE(dynamic_cast<CStatic*>(GetDlgItem(1005)), nullptr);
            EXPECT_EQ(GetDlgItem(1015), &outputEdit) << "a bound control answers its member";
            EXPECT_EQ(GetDlgItem(4242), nullptr);
            EndDialog(1);
        }
    } dialog;
    // Mapped after the class's own handler of 1002, so found first.
    dialog.MapCommand(1002, [&dialog] { dialog.PostMessage(WM_USER + 7); });
    dialog.MapMessage(WM_USER + 7, [&dialog](WPARAM, LPARAM) -> LRESULT {
        dialog.Check();
        return 0;
    });
    EXPECT_EQ(dialog.DoModal(), 1);
}

}  // namespace

}  // namespace dialog_test
