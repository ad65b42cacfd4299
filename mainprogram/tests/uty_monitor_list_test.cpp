// The monitor list on two monitors side by side: the corners that count as
// on a work area (10 pixels either way) and the monitor of a rectangle.
#include <gtest/gtest.h>

#include "uty_monitor_list.h"

namespace {

class TwoMonitors : public ::testing::Test {
protected:
    TwoMonitors()
    {
        layer::SetMonitors(
            {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}, {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}}});
    }
    ~TwoMonitors() override { layer::SetMonitors({}); }
};

TEST_F(TwoMonitors, IsOnWorkAreaAllowsTenPixelsAtTheEdges)
{
    ClUtyMonitorList monitors;
    ASSERT_EQ(monitors.GetCount(), 2);
    struct Case {
        int x, y, side;
        BOOL on;
    };
    // Left corners: x from left - 10 to right - 10 of either work area;
    // right corners: left + 10 to right + 10; y from top - 10 to bottom - 10.
    const Case cases[] = {
        {-10, 0, 0, TRUE},    {-11, 0, 0, FALSE},   {3830, 0, 0, TRUE},   {3831, 0, 0, FALSE},
        {10, 0, 1, TRUE},     {9, 0, 1, FALSE},     {3850, 0, 1, TRUE},   {3851, 0, 1, FALSE},
        {100, -10, 0, TRUE},  {100, -11, 0, FALSE}, {100, 1030, 0, TRUE}, {100, 1031, 0, FALSE},
        {100, 100, 2, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " side " << c.side);
        EXPECT_EQ(monitors.IsOnWorkArea(c.x, c.y, c.side), c.on);
    }
}

TEST_F(TwoMonitors, GivesMonitorsInOrderAndTheOneOfARectangle)
{
    ClUtyMonitorList monitors;
    RECT rect{1, 1, 1, 1};
    EXPECT_FALSE(monitors.GetMonitor(2, &rect));
    EXPECT_EQ(rect.right, 0);
    HMONITOR second = monitors.GetMonitor(1, &rect);
    EXPECT_EQ(rect.left, 1920);
    EXPECT_EQ(monitors.GetFirstMonitor(), monitors.GetMonitor(0, nullptr));
    RECT window{2000, 100, 2800, 700}, area, work;
    EXPECT_EQ(monitors.MonitorFromRect(&window, 1, &area, &work), second);
    EXPECT_EQ(work.bottom, 1040);
    RECT nowhere{5000, 5000, 5100, 5100};
    EXPECT_FALSE(monitors.MonitorFromRect(&nowhere, 0, &area, &work));
    EXPECT_EQ(monitors.MonitorFromRect(&nowhere, 1, &area, &work), monitors.GetFirstMonitor());
}

}  // namespace
