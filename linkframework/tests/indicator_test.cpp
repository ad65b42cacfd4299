// The progress window: the caption at each hundredth of the range, one main
// bar unit per value, and nothing for an empty span.
#include <gtest/gtest.h>
#include <unistd.h>

#include <linkframework/indicator.h>
#include <mfc/resources.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <win32/clock.h>

namespace {

const layer::DialogControlResource Controls[] = {
    {1016, "msctls_progress32", "Progress1", WS_BORDER, 5, 6, 211, 22},
    {1017, "msctls_progress32", "Progress2", WS_BORDER, 5, 29, 211, 10},
};
const layer::DialogResource Dialogs[] = {
    {131, "集計中", WS_POPUP | WS_CAPTION | DS_MODALFRAME, "ＭＳ Ｐゴシック", 9, 0, 0, 221, 44, Controls},
};

int MainBar(ClIndicator& indicator)
{
    return static_cast<int>(indicator.GetDlgItem(1016)->SendMessage(PBM_GETPOS));
}

class Indicator : public ::testing::Test {
protected:
    testsupport::LedgoraEnv env;
    layer::ResourceRegistration resources{{}, Dialogs};
    ui::ScriptedHost host{{}, ""};
    ui::ScopedHost use{host};
};

TEST_F(Indicator, StepsOneUnitPerValueAndSetsTheCaptionEachPercent)
{
    ClIndicator indicator({131, 1016, 1017, 10000});
    ASSERT_TRUE(indicator.CreateModeless());
    indicator.ShowWindow(SW_SHOW);
    indicator.InitProgress();

    indicator.StepProgress(0, 0);
    EXPECT_EQ(MainBar(indicator), 1);
    CString caption;
    indicator.GetWindowText(caption);
    EXPECT_STREQ(caption, "集計中 0％");

    indicator.StepProgress(150, 250);
    EXPECT_EQ(MainBar(indicator), 102);
    indicator.GetWindowText(caption);
    EXPECT_STREQ(caption, "集計中 2％");
    EXPECT_EQ(testsupport::LinesHolding(host, u8"caption 131").size(), 2u) << "at 0 and at 200 only";

    indicator.StepProgress(5, 4);
    EXPECT_EQ(MainBar(indicator), 102);
    indicator.Close();
    EXPECT_FALSE(indicator.IsWindowVisible());
}

TEST_F(Indicator, ASmallerRangeChangesTheCaptionEveryHundredth)
{
    ClIndicator indicator({131, 1016, 1017, 1000});
    ASSERT_TRUE(indicator.CreateModeless());
    indicator.InitProgress();
    indicator.StepProgress(0, 20);
    EXPECT_EQ(MainBar(indicator), 21);
    EXPECT_EQ(testsupport::LinesHolding(host, u8"caption 131").size(), 3u);
    CString caption;
    indicator.GetWindowText(caption);
    EXPECT_STREQ(caption, "集計中 2％");
}

TEST_F(Indicator, APulseSweepsTheActivityBarSixSteps)
{
    ClIndicator indicator({131, 1016, 1017, 10000});
    ASSERT_TRUE(indicator.CreateModeless());
    indicator.Pulse();
    EXPECT_EQ(indicator.GetDlgItem(1017)->SendMessage(PBM_GETPOS), 5) << "six steps clamp at the range end";
}

TEST_F(Indicator, PulsesRightAfterASweepLeaveTheWindowAlone)
{
    ClIndicator indicator({131, 1016, 1017, 10000});
    ASSERT_TRUE(indicator.CreateModeless());
    CWnd* activity = indicator.GetDlgItem(1017);
    // The second pulse must come within 20 ms of the sweep; a busy machine
    // can take longer between the two, so the pair is tried again until it
    // fits (the clock is real).
    bool fitted = false;
    for (int attempt = 0; attempt < 50 && !fitted; ++attempt) {
        ::usleep(30 * 1000);
        DWORD before = GetTickCount();
        indicator.Pulse();
        activity->SendMessage(PBM_SETPOS, 2);
        indicator.Pulse();
        if (GetTickCount() - before >= 20) continue;
        fitted = true;
        EXPECT_EQ(activity->SendMessage(PBM_GETPOS), 2) << "within 20 ms of the sweep";
    }
    ASSERT_TRUE(fitted) << "no two pulses within 20 ms in 50 tries";
    ::usleep(30 * 1000);
    indicator.Pulse();
    EXPECT_EQ(activity->SendMessage(PBM_GETPOS), 5);
}

}  // namespace
