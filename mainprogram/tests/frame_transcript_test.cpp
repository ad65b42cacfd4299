// The main frame as a host sees it: the toolbar's and panes' lines when the
// frame opens and on each change, the progress display summed up, and the
// background the program decided, painted when the frame waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <settingsvault/sys_env_mgr.h>
#include <sharedground/data_mgr.h>
#include <sharedground/frame_mgrs.h>
#include <sharedground/look_mgr.h>
#include <sharedground/task_mgr.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>

#include "back_ground.h"
#include "frame_messages.h"
#include "lgr_app.h"
#include "main_frame.h"
#include "resource.h"
#include "task_tables.h"

namespace frame_transcript_test {
namespace {

using testsupport::U8;

// Fixture whose script host collects every line the frame writes; opened_ marks how far a test has
// already read that transcript.
class FrameTranscript : public ::testing::Test {
protected:
    ~FrameTranscript() override
    {
        // The frame is reached through the app's main window, so a test that never called Make
        // destroys nothing here.
        if (app_.m_pMainWnd) app_.m_pMainWnd->DestroyWindow();
        // The toolbar states, the background and the managers are static, so they are reset to
        // keep one test's settings out of the next.
        ClToolBarMgr::ClearStates();
        ClLookMgr::SetBackGround(0, "", 0, 0, 0);
        ClSysEnvMgr::Release();
        ClDataMgr::Release();
    }

    void Make()
    {
        // Released first so the frame is built on a fresh system environment rather than one a
        // previous test left behind.
        ClSysEnvMgr::Release();
        // The task tables are registered as the application registers them, before the frame is
        // created.
        ClTaskMgr::SetTCBGrp(TaskTables());
        frame_ = new ClMainFrame;
        // Setting the main window lets the destructor find and destroy the frame.
        app_.m_pMainWnd = frame_;
        // An ASSERT in a void helper only returns from Make; the test goes on, and opened_ is then
        // left unset.
        ASSERT_TRUE(frame_->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW));
        // Counts the opening lines as already read, so the first NewLines call returns only later
        // ones.
        opened_ = host_.Lines().size();
    }
    // The lines written since the frame opened, and from now on only new ones.
    std::vector<std::string> NewLines()
    {
        const auto& lines = host_.Lines();
        // With opened_ at 12 and 15 lines in the transcript, this copies the last 3 lines; the
        // cast turns the size_t into a signed iterator offset.
        std::vector<std::string> fresh(lines.begin() + static_cast<long>(opened_), lines.end());
        opened_ = lines.size();
        return fresh;
    }
    // SendMessage is synchronous, so the frame has written its lines by the time Send returns.
    LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0) { return frame_->SendMessage(message, w, l); }

    testsupport::LedgoraEnv env_;
    testsupport::ScriptHost host_;
    ClLgrApp app_;
    ClMainFrame* frame_ = nullptr;
    size_t opened_ = 0;
};

TEST_F(FrameTranscript, TheFrameOpensWithItsToolbarAndPanesAndEachChangeFollows)
{
    // Taken before Make, because Make moves opened_ past the opening lines and this test reads
    // those lines itself.
    const size_t before = host_.Lines().size();
    Make();
    std::vector<std::string> atOpen(host_.Lines().begin() + static_cast<long>(before), host_.Lines().end());
    EXPECT_EQ(atOpen, (std::vector<std::string>{
                          "frame \"\" opened",  // titled once the data set is known
                          "toolbar 267 270 | 286 287 289 | 279 | 280",
                          U8(u8"status pane 0 \"処理を選択してください。\" width 0 stretch"),
                          "status pane 1 \"\" width 0 noborders disabled",
                          "status pane 2 id 107 \"\" width 0 noborders disabled",
                          "status pane 3 id 108 \"\" width 0 noborders disabled",
                          "status pane 4 id 59143 \"\" width 4",
                          "status pane 5 id 59144 \"\" width 3",
                          "status pane 6 id 59145 \"\" width 3",
                          "status pane 7 id 59146 \"\" width 4",
                      }));
    // Drops the opening lines so the check below sees only the toolbar changes.
    NewLines();
    // (1, 23), the direct menu's command: pressed while the menu is open.
    ClToolBarMgr::SetState(1, 23, 1);
    ClToolBarMgr::SetState(1, 23, 1);  // no change, no line
    // Going from state 1 to state 2 writes two lines: disabled, then unchecked.
    ClToolBarMgr::SetState(1, 23, 2);
    EXPECT_EQ(NewLines(), (std::vector<std::string>{"toolbar 279 checked", "toolbar 279 disabled",
                                                    "toolbar 279 unchecked"}));
}

TEST_F(FrameTranscript, AJobsProgressIsSummedUpWithTheTextItEndedOn)
{
    Make();
    NewLines();
    // The pane texts travel as pointers in LPARAM; the step with LPARAM 0 adds no text line of its
    // own.
    Send(UM_PROGRESSBEGIN, 0, reinterpret_cast<LPARAM>("集計中"));
    Send(UM_PROGRESSSTEP, MAKEWPARAM(40, 0), reinterpret_cast<LPARAM>("集計 2/5"));
    Send(UM_PROGRESSSTEP, MAKEWPARAM(70, 0), 0);
    // The three steps show up as one summary: the first value 0, the last value 70 and 3 changes.
    Send(UM_PROGRESSEND, MAKEWPARAM(0, 0));
    EXPECT_EQ(NewLines(), (std::vector<std::string>{
                              "status pane 0 \"\" width 0 stretch",
                              "status pane 0 \"\" width 150 noborders disabled",
                              "status pane 1 \"\" width 0 stretch noborders",
                              U8(u8"status pane 1 \"集計中\" width 0 stretch noborders"),
                              "status progress first 0 of 0-100",
                              "status progress last 70 of 0-100 changes 3",
                              U8(u8"status pane 1 \"集計 2/5\" width 0 stretch noborders"),
                              "status pane 1 \"\" width 0 stretch noborders",
                              "status pane 1 \"\" width 0 noborders disabled",
                              "status pane 0 \"\" width 0 stretch noborders",
                              U8(u8"status pane 0 \"処理を選択してください。\" width 0 stretch noborders"),
                          }));
}

// The client area is 1280 x 800; the look's image 2540 HIMETRIC square is
// 96 pixels: 14 columns and 9 rows when tiled, at (1280 - 96) / 2, (800 -
// 96) / 2 when centred.
TEST_F(FrameTranscript, TheBackgroundIsPaintedWhenTheShownFrameWaitsAndWrittenWhenItChanges)
{
    Make();
    ClBackGround background;
    // Painting of the MDI client now goes through ClBackGround, which writes the "frame
    // background" lines.
    ASSERT_TRUE(background.SubclassWindow(frame_->m_hWndMDIClient));
    // Attached so that each SetBackGround call reaches the subclassed window.
    ClLookMgr::AttachBackGroundWnd(&background);
    frame_->ShowWindow(SW_SHOW);
    NewLines();
    struct Case {
        int design;
        const char* image;
        int position;
        const char* line;
    };
    const Case cases[] = {
        {2, "Z:\\look.bmp", 0, "frame background image \"Z:\\look.bmp\" tiled 126 at 0,0 size 96x96"},
        {2, "Z:\\look.bmp", 2, "frame background white"},
        {3, "Z:\\look.bmp", 1, "frame background image \"Z:\\look.bmp\" centred at 592,352 size 96x96"},
        {1, "Z:\\look.bmp", 0, "frame background nothing"},
        {2, "", 0, "frame background white"},
    };
    // Idle delivers the pending paint, so its line exists only after this call.
    EXPECT_TRUE(host_.Idle());  // the paint the shown frame owed
    EXPECT_EQ(NewLines(), (std::vector<std::string>{"frame background white"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // 2540 by 2540 HIMETRIC is 96 by 96 pixels, which gives the tile counts and centre
        // position worked out above.
        ClLookMgr::SetBackGround(c.design, c.image, 2540, 2540, c.position);
        EXPECT_TRUE(host_.Idle());
        EXPECT_EQ(NewLines(), (std::vector<std::string>{c.line}));
    }
    // Painted again the same: no line.
    ClLookMgr::SetBackGround(0, "", 0, 0, 0);
    EXPECT_TRUE(host_.Idle());
    EXPECT_TRUE(NewLines().empty());
    // Detached before the local background object is destroyed, because the look manager holds its
    // address.
    ClLookMgr::AttachBackGroundWnd(nullptr);
    background.Unsubclass();
}

}  // namespace
}  // namespace frame_transcript_test
