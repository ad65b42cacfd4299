// The monitor table: from the environment, the monitor of a rectangle and
// the virtual screen.
#include <gtest/gtest.h>

#include <string>

#include <testsupport/temp_env.h>
#include <win32/monitors.h>

namespace {

using testsupport::ScopedEnv;

// Tests the monitor table and the answers built from it. The table comes either from an
// environment variable, as L,T,R,B/WL,WT,WR,WB entries separated by semicolons, or directly from
// layer::SetMonitors. GetSystemMetrics, GetMonitorInfoA, MonitorFromRect and EnumDisplayMonitors
// all read that table. Monitor handles number from 1 in table order.
TEST(Monitors, TheEnvironmentGivesTheTableAndAFaultyOneTheDefault)
{
    // With the table cleared, the environment value set below takes effect.
    layer::SetMonitors({});
    {
        // The second monitor spans x 1920..3200 and y -200..824. The virtual screen therefore
        // starts at (0, -200) and measures 3200 by 1080 - (-200) = 1280.
        ScopedEnv monitors("LEDGORA_MONITORS", std::string("0,0,1920,1080/0,0,1920,1040;1920,-200,3200,824"));
        EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
        EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), 0);
        EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), -200);
        EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);
        EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1280);
        MONITORINFO info;
        info.cbSize = sizeof info;
        // Handle 2 is the second entry, and handle 3 names no monitor.
        ASSERT_TRUE(GetMonitorInfoA(HMONITOR(static_cast<uint32_t>(2)), &info));
        EXPECT_EQ(info.rcWork.bottom, 824);  // no work area given: the whole monitor
        // Flags 0 means the second monitor is not the primary one.
        EXPECT_EQ(info.dwFlags, 0u);
        EXPECT_FALSE(GetMonitorInfoA(HMONITOR(static_cast<uint32_t>(3)), &info));
    }
    {
        // With only three numbers the table is faulty: one monitor 1920 wide is used and a note
        // goes to stderr.
        ScopedEnv monitors("LEDGORA_MONITORS", std::string("0,0,1920"));
        testing::internal::CaptureStderr();
        EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
        // The note starts with the name of the program that read the table.
        std::string said = testing::internal::GetCapturedStderr();
        const std::string note =
            "win32_tests: LEDGORA_MONITORS does not read as L,T,R,B/WL,WT,WR,WB;...; one monitor used\n";
        EXPECT_EQ(said.substr(0, note.size()), note);
    }
}

TEST(Monitors, ARectangleBelongsToTheMonitorWithMostOfIt)
{
    // Two 1920x1080 monitors side by side, each with a 40-pixel strip kept out of its work area.
    layer::SetMonitors(
        {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}, {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}}});
    // Of the rectangle's 600 columns, 120 lie on monitor 1 and 480 on monitor 2, so monitor 2
    // wins.
    RECT mostlyRight{1800, 0, 2400, 500};
    EXPECT_EQ(MonitorFromRect(&mostlyRight, MONITOR_DEFAULTTONULL).value, 2u);
    RECT beyond{5000, 0, 5100, 100};
    EXPECT_FALSE(MonitorFromRect(&beyond, MONITOR_DEFAULTTONULL));
    EXPECT_EQ(MonitorFromRect(&beyond, MONITOR_DEFAULTTOPRIMARY).value, 1u);
    // A rectangle at x 5000 touches no monitor. The primary flag gives monitor 1, and nearest
    // gives monitor 2, which ends at 3840.
    EXPECT_EQ(MonitorFromRect(&beyond, MONITOR_DEFAULTTONEAREST).value, 2u);
    std::vector<RECT> seen;
    EnumDisplayMonitors(
        HDC(), nullptr,
        [](HMONITOR, HDC, RECT* rect, LPARAM data) {
            // The LPARAM carries the vector, and each monitor's rectangle is appended in
            // enumeration order.
            reinterpret_cast<std::vector<RECT>*>(data)->push_back(*rect);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].left, 1920);
    // Clearing again lets later tests read the table from the environment.
    layer::SetMonitors({});
}

}  // namespace
