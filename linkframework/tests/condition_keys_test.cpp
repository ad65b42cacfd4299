// The Enter chain and F12 of the conditions dialogs on a dialog of their
// shape, driven by scripts: the walk over the stops, closed stops skipped,
// the actions, and the keys left to the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <linkframework/condition_keys.h>
#include <mfc/afx.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <win32/controls.h>

namespace condition_keys_test {

namespace {

using testsupport::ScriptHost;

const layer::DialogControlResource kChainControls[] = {
    {1016, "Edit", "4", ES_NUMBER | WS_TABSTOP, 50, 20, 20, 12},
    {1000, "Edit", "3", ES_NUMBER | WS_TABSTOP, 80, 20, 20, 12},
    {1021, "Button", "総勘定元帳", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 64, 150, 10},
    {1015, "Edit", "D:\\out.xml", ES_AUTOHSCROLL | WS_TABSTOP, 7, 80, 180, 12},
    {1001, "Button", "参照(&D)...", WS_TABSTOP, 190, 80, 50, 14},
    {1002, "Button", "実行(F12)", WS_TABSTOP, 100, 160, 60, 14},
    {1003, "Button", "キャンセル(Esc)", WS_TABSTOP, 170, 160, 60, 14},
};
const layer::DialogResource kChainDialogs[] = {
    {130, "集計条件", WS_POPUP | WS_CAPTION | DS_MODALFRAME, "ＭＳ Ｐゴシック", 9, 0, 0, 250, 180,
     kChainControls},
};

// Start month, end month, output path with its browse button, execute; the
// check box is in no stop. F5 notes "<id>" of the focus, with ":<from>-<to>"
// of an edit's selection; the actions note their names.
class ChainDialog : public CDialog {
public:
    ChainDialog() : CDialog(130) {}

    bool pathLocked = false;
    bool browseOff = false;
    std::vector<std::string> seen;

    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, 1016, start_);
        DDX_Control(dx, 1000, end_);
        DDX_Control(dx, 1015, output_);
        DDX_Control(dx, 1001, browse_);
        DDX_Control(dx, 1002, execute_);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (pathLocked) output_.EnableWindow(FALSE);
        if (pathLocked || browseOff) browse_.EnableWindow(FALSE);
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_F5)) {
            CWnd* focus = GetFocus();
            int id = focus != nullptr ? focus->GetDlgCtrlID() : 0;
            std::string note = std::to_string(id);
            if (id == 1000 || id == 1015) {
                DWORD selection = static_cast<CEdit*>(GetDlgItem(id))->GetSel();
                note += ":" + std::to_string(LOWORD(selection)) + "-" + std::to_string(HIWORD(selection));
            }
            seen.push_back(note);
            return TRUE;
        }
        // A disabled browse button runs nothing, though Enter on it is taken.
        if (msg->message == WM_KEYDOWN && msg->wParam == static_cast<WPARAM>(VK_F6)) {
            seen.push_back(FollowEnterChain(*this, browse_.m_hWnd, Stops()) ? "taken" : "left");
            return TRUE;
        }
        if (HandleConditionKeys(
                *this, *msg, [this] { return Stops(); }, [this] { Note("execute"); }))
            return TRUE;
        return CDialog::PreTranslateMessage(msg);
    }

private:
    std::vector<StEnterStop> Stops()
    {
        return WithOutputStops(
            {{{&start_}}, {{&end_}}}, output_, browse_, [this] { Note("browse"); }, execute_,
            [this] { Note("execute"); });
    }
    void Note(const char* action)
    {
        seen.push_back(action);
        if (std::string(action) == "execute") EndDialog(1002);
    }

    CEdit start_, end_, output_;
    CButton browse_, execute_;
};

struct Shown {
    int result;
    std::vector<std::string> seen;
};

Shown Show(std::u8string_view script, bool pathLocked = false, bool browseOff = false)
{
    ScriptHost host(script);
    ChainDialog dialog;
    dialog.pathLocked = pathLocked;
    dialog.browseOff = browseOff;
    int result = dialog.DoModal();
    return {result, dialog.seen};
}

class ConditionKeys : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    layer::ResourceRegistration resources{{}, kChainDialogs};
};

using Seen = std::vector<std::string>;

}  // namespace

TEST_F(ConditionKeys, EnterWalksTheStopsAndRunsTheirActions)
{
    // The edits take the focus with their whole text selected ("3" is one
    // byte, "D:\out.xml" ten).
    Shown shown = Show(
        u8"dialog 130\nfocus 1016\nkey Enter\nkey F5\nkey Enter\nkey F5\nkey Enter\nkey F5\n"
        u8"key Enter\nfocus 1002\nkey Enter\n");
    EXPECT_EQ(shown.result, 1002);
    EXPECT_EQ(shown.seen, (Seen{"1000:0-1", "1015:0-10", "1001", "browse", "execute"}));
}

TEST_F(ConditionKeys, ClosedStopsAreSkipped)
{
    const struct {
        const char* label;
        bool pathLocked, browseOff;
        Seen seen;
    } cases[] = {
        {"path locked: on to execute", true, false, {"1002", "execute"}},
        // The path's stop needs its browse button.
        {"browse button off: on to execute", false, true, {"1002", "execute"}},
        {"open: into the path", false, false, {"1015:0-10", "execute"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Shown shown =
            Show(u8"dialog 130\nfocus 1000\nkey Enter\nkey F5\nkey F12\n", c.pathLocked, c.browseOff);
        EXPECT_EQ(shown.seen, c.seen);
    }
}

TEST_F(ConditionKeys, ADisabledActionControlRunsNothing)
{
    Shown shown = Show(u8"dialog 130\nkey F6\nkey Esc\n", false, true);
    EXPECT_EQ(shown.seen, Seen{"taken"});
}

TEST_F(ConditionKeys, KeysOutsideTheChainAreLeftToTheDialog)
{
    const struct {
        const char* label;
        const char8_t* keys;
        int result;
        Seen seen;
    } cases[] = {
        // The dialog's own Enter ends it with IDOK before F5.
        {"Enter on a control of no stop", u8"focus 1021\nkey Enter\n", IDOK, {}},
        {"Shift+Enter", u8"focus 1016\nkey Shift+Enter\n", IDOK, {}},
        // Nothing happens; the focus stays on the first tab stop.
        {"Ctrl+F12", u8"key Ctrl+F12\n", IDCANCEL, {"1016"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Shown shown = Show(u8"dialog 130\n" + std::u8string(c.keys) + u8"key F5\nkey Esc\n");
        EXPECT_EQ(shown.result, c.result);
        EXPECT_EQ(shown.seen, c.seen);
    }
}

}  // namespace condition_keys_test
