// A modeless progress dialog in the manner of the link components': made
// from its template, stepped, ended with EndDialog, and summarised in the
// transcript.
#include <gtest/gtest.h>

#include <mfc/afx.h>
#include <testsupport/temp_env.h>

#include <testsupport/script_host.h>
#include <testsupport/text.h>

namespace modeless_dialog_test {

namespace {

using testsupport::ScriptHost;
using testsupport::U8;
using Lines = std::vector<std::string>;

// Builds progress dialog 131 modeless from its template and checks what the transcript records
// about it. Indicator binds its two progress bars through DDX. InitProgress sets the main bar's
// range, and StepProgress then advances the main bar once per value, runs a full Pulse sweep of
// the activity bar and retitles the window at each multiple of 100. The first test ends the dialog
// with EndDialog and compares the summary lines. The second reparents the dialog and checks that
// destroying the object closes its window.
const layer::DialogControlResource ProgressControls[] = {
    {1016, "msctls_progress32", "Progress1", WS_BORDER, 5, 6, 211, 22},
    {1017, "msctls_progress32", "Progress2", WS_BORDER, 5, 29, 211, 10},
};

const layer::DialogResource Dialogs[] = {
    {131, "集計中", WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SYSMODAL, "ＭＳ Ｐゴシック", 9, 0, 0, 221, 44,
     ProgressControls},
};

class Indicator : public CDialog {
public:
    // Template 131 with no parent window; the window is made later by Create, not by DoModal.
    Indicator() : CDialog(131, nullptr) {}
    CProgressCtrl activity;
    CProgressCtrl main;

    // Ties control 1017, the 10-unit-high bar, to activity and control 1016, the 22-unit-high bar,
    // to main, so the members drive the template's controls.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, 1017, activity);
        DDX_Control(dx, 1016, main);
    }
    void InitProgress()
    {
        // Raw messages set range 0-10000, step 1 and position 0, which the transcript reports as
        // the main bar's first state "0 of 0-10000".
        main.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 10000));
        main.SendMessage(PBM_SETSTEP, 1, 0);
        main.SendMessage(PBM_SETPOS, 0, 0);
    }
    // Each call resets the activity bar and then moves it six times against a maximum of 5; the
    // summary expects it to finish at 5, as the caption line's 1017=5 shows.
    void Pulse()
    {
        activity.SetRange(0, 5);
        activity.SetStep(1);
        activity.SetPos(0);
        for (int i = 0; i < 6; ++i) {
            activity.OffsetPos(1);
            BringWindowToTop();
            SetForegroundWindow();
            UpdateWindow();
        }
    }
    // The loop variable is int and the bounds are inclusive. from > to runs no iterations, as in
    // StepProgress(300, 299). For 150..250 the caption changes only at 200, to "集計中 2％" since 200
    // / 100 = 2, and it does so before that value's offset, so main is then at 50.
    void StepProgress(short from, short to)
    {
        for (int v = from; v <= to; ++v) {
            if (v % 100 == 0) {
                CString caption;
                caption.Format("集計中 %d％", v / 100);
                SetWindowText(caption);
            }
            main.OffsetPos(1);
            Pulse();
            UpdateWindow();
        }
    }
};

TEST(ModelessDialog, ProgressIsSummarisedFirstEachCaptionAndLast)
{
    testsupport::LedgoraEnv env;
    layer::ResourceRegistration resources({}, Dialogs);
    ScriptHost host;
    {
        Indicator indicator;
        // Creating from the template rather than DoModal makes it modeless, and the template has
        // no WS_VISIBLE, so it starts hidden until ShowWindow.
        ASSERT_TRUE(indicator.Create(131, nullptr));
        EXPECT_FALSE(indicator.IsWindowVisible()) << "the template is not visible";
        indicator.ShowWindow(SW_SHOW);
        indicator.InitProgress();
        indicator.StepProgress(150, 250);
        // 101 values from 150 to 250, one OffsetPos(1) each, starting at 0. The main bar's 104
        // changes are these 101 plus the three set messages in InitProgress.
        EXPECT_EQ(indicator.main.GetPos(), 101);
        indicator.StepProgress(300, 299);
        EXPECT_EQ(indicator.main.GetPos(), 101) << "from above to does nothing";
        // EndDialog on the modeless dialog only hides it; the destructor at the end of this block
        // destroys the window.
        indicator.EndDialog(1);
        EXPECT_FALSE(indicator.IsWindowVisible());
        EXPECT_TRUE(indicator.m_hWnd) << "the window stays until the object goes";
    }
    // 101 values from 150 to 250; the caption is set at 200 only, when the
    // main bar has taken 50 steps and the last sweep left the activity bar
    // at its end. Per value the activity bar changes 9 times (range, step,
    // position, six moves) and the window is brought forward 6 times and
    // repainted 7 times.
    Lines expected = {
        U8(u8"dialog 131 \"集計中\" opened modeless"),
        U8(u8"  progress 1016 0 of 0-100"),
        U8(u8"  progress 1017 0 of 0-100"),
        U8(u8"dialog 131 shown"),
        U8(u8"progress 131 1016 first 0 of 0-10000"),
        U8(u8"progress 131 1017 first 0 of 0-5"),
        U8(u8"caption 131 \"集計中 2％\" 1016=50 1017=5"),
        U8(u8"dialog 131 hidden"),
        U8(u8"progress 131 1016 last 101 of 0-10000 changes 104"),
        U8(u8"progress 131 1017 last 5 of 0-5 changes 909"),
        U8(u8"dialog 131 closed 1 foreground 606 top 606 updates 707"),
    };
    EXPECT_EQ(host.Lines(), expected);
}

TEST(ModelessDialog, ReparentedToAnotherWindowAndClosedWhenItsObjectGoes)
{
    testsupport::LedgoraEnv env;
    layer::ResourceRegistration resources({}, Dialogs);
    ScriptHost host;
    CWnd caller;
    ASSERT_TRUE(caller.Create("Caller", "caller", WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
    HWND window;
    {
        Indicator indicator;
        ASSERT_TRUE(indicator.Create(131, nullptr));
        // The handle is kept because the object and its m_hWnd are gone by the IsWindow check.
        window = indicator.m_hWnd;
        // The window is reparented after creation; the transcript records the new parent by its
        // handle value.
        indicator.SetParent(&caller);
        EXPECT_EQ(indicator.GetParent(), &caller);
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(host.Lines().back(), "dialog 131 closed 0");
    EXPECT_EQ(host.LinesHolding(u8"parent"),
              Lines{"dialog 131 parent " + std::to_string(caller.m_hWnd.value)});
}

}  // namespace

}  // namespace modeless_dialog_test
