// The progress window: the caption at each hundredth of the range (never
// past 100 %), one main bar unit per value, nothing for an empty span, the
// activity bar of each layout, and the pulses that come too soon after a
// sweep to move it again.
#include <gtest/gtest.h>

#include <linkframework/indicator.h>
#include <mfc/resources.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>

namespace {

// The bars of every layout on template 131.
const layer::DialogControlResource Controls[] = {
    {1016, "msctls_progress32", "Progress1", WS_BORDER, 5, 6, 211, 22},
    {1017, "msctls_progress32", "Progress2", WS_BORDER, 5, 29, 211, 10},
    {1018, "msctls_progress32", "Progress1", WS_BORDER, 5, 6, 211, 22},
    {1019, "msctls_progress32", "Progress2", WS_BORDER, 5, 29, 211, 10},
    {1024, "msctls_progress32", "Progress2", WS_BORDER, 5, 29, 211, 10},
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

// The tick count the throttled pulses read, set by the test.
DWORD g_ticks = 0;
DWORD TestTicks()
{
    return g_ticks;
}

TEST_F(Indicator, PulsesWithin20TicksOfTheLastSweepLeaveTheWindowAlone)
{
    ClIndicator indicator({131, 1016, 1017, 10000}, nullptr, TestTicks);
    ASSERT_TRUE(indicator.CreateModeless());
    CWnd* activity = indicator.GetDlgItem(1017);
    // Each pulse at its tick; the bar set to 2 before it, so a sweep shows
    // as 5. The first pulse sweeps whatever the tick, and the ticks wrap
    // at 2^32.
    const struct {
        DWORD tick;
        bool sweeps;
    } pulses[] = {
        {0, true},           {19, false},          {20, true}, {39, false}, {40, true},
        {0xFFFFFFF0u, true}, {0x00000003u, false}, {4, true},  {4, false},
    };
    for (const auto& pulse : pulses) {
        SCOPED_TRACE(pulse.tick);
        activity->SendMessage(PBM_SETPOS, 2);
        g_ticks = pulse.tick;
        indicator.Pulse();
        EXPECT_EQ(activity->SendMessage(PBM_GETPOS), pulse.sweeps ? 5 : 2);
    }
    indicator.Close();
    EXPECT_EQ(testsupport::LinesHolding(host, u8"closed 1 foreground 30 top 30 updates 30").size(), 1u)
        << "five sweeps of six raises each";
}

TEST_F(Indicator, TheCaptionStopsAtAHundredPercentWhenTheStepsRunPastTheRange)
{
    // The corporation-tax writer steps from its base, which the collection
    // may have brought to 8400, by 2000 more: 10400 on a range of 10000.
    ClIndicator indicator(kCorpTaxProgress);
    ASSERT_TRUE(indicator.CreateModeless());
    indicator.InitProgress();
    indicator.StepProgress(9900, 10400);
    CString caption;
    indicator.GetWindowText(caption);
    EXPECT_STREQ(caption, "集計中 100％");
    auto captions = testsupport::LinesHolding(host, u8"caption 131");
    ASSERT_EQ(captions.size(), 6u) << "at 9900, 10000, 10100, 10200, 10300 and 10400";
    EXPECT_NE(captions[0].find(testsupport::U8(u8"集計中 99％")), std::string::npos);
    for (size_t i = 1; i < captions.size(); ++i)
        EXPECT_NE(captions[i].find(testsupport::U8(u8"集計中 100％")), std::string::npos) << captions[i];
    EXPECT_EQ(MainBar(indicator), 501) << "the bar keeps its steps";
}

TEST_F(Indicator, EachLayoutMovesItsActivityBarAndRaisesTheWindowItsWay)
{
    const struct {
        const char* label;
        StIndicatorLayout layout;
        int position;
        const char8_t* closed;
    } cases[] = {
        {"six steps, raised at each", kCorpTaxProgress, 5, u8"closed 1 foreground 6 top 6 updates 6"},
        {"six steps after one raise", kIncomeTaxAssetProgress, 5, u8"closed 1 foreground 1 top 1 updates 2"},
        {"a cycle of eleven", kConsumptionTaxProgress, 10, u8"closed 1 foreground 11 top 11 updates 11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ClIndicator indicator(c.layout);
        ASSERT_TRUE(indicator.CreateModeless());
        indicator.Pulse();
        EXPECT_EQ(indicator.GetDlgItem(c.layout.activityBarId)->SendMessage(PBM_GETPOS), c.position);
        indicator.Close();
        EXPECT_EQ(testsupport::LinesHolding(host, c.closed).size(), 1u);
    }
}

TEST_F(Indicator, PulseStepRunsTheCycleAndRaisesTheWindowAtItsEnd)
{
    ClIndicator indicator(kConsumptionTaxProgress);
    ASSERT_TRUE(indicator.CreateModeless());
    CWnd* activity = indicator.GetDlgItem(1024);
    indicator.Pulse();  // range 0-10, at its end
    for (int step = 1; step <= 10; ++step) indicator.PulseStep();
    EXPECT_EQ(activity->SendMessage(PBM_GETPOS), 10) << "counter 1 to 10: stepped, not restarted";
    indicator.PulseStep();
    EXPECT_EQ(activity->SendMessage(PBM_GETPOS), 1) << "counter 0: from 0, one step";
    for (int step = 1; step <= 4; ++step) indicator.PulseStep();
    EXPECT_EQ(activity->SendMessage(PBM_GETPOS), 5);
    indicator.Close();
    // The pulse raised it 11 times, the cycle's end once; every step repaints.
    EXPECT_EQ(testsupport::LinesHolding(host, u8"closed 1 foreground 12 top 12 updates 26").size(), 1u);
}

TEST_F(Indicator, SetCycleMovesTheBarAndTheCounterTogether)
{
    ClIndicator indicator(kConsumptionTaxProgress);
    ASSERT_TRUE(indicator.CreateModeless());
    CWnd* activity = indicator.GetDlgItem(1024);
    indicator.SetCycle(10);
    EXPECT_EQ(activity->SendMessage(PBM_GETPOS), 10);
    indicator.PulseStep();  // after 10 comes 0: the bar starts again
    EXPECT_EQ(activity->SendMessage(PBM_GETPOS), 1);
    indicator.SetCycle(0);
    indicator.PulseStep();
    indicator.PulseStep();
    EXPECT_EQ(activity->SendMessage(PBM_GETPOS), 2) << "counter 1 and 2: stepped on from 0";
    indicator.Close();
}

}  // namespace
