// The command road on a real main frame: a command opens its task's window
// once and activates it after; nothing moves while the program starts up;
// the direct menu's guidance; the parameter block of UM_OPENCOMMAND; the
// update states of the commands; and the stand-ins' own two commands.
#include <gtest/gtest.h>

#include <algorithm>

#include <sharedground/frame_mgrs.h>
#include <sharedground/task_mgr.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/call_record.h>

#include "command_road.h"
#include "main_frame_fixture.h"

namespace {

using testsupport::ScriptHost;
using testsupport::U8;

class CommandRoad : public main_frame_fixture::MainFrameTest {
protected:
    int Count(const std::string& call) const
    {
        auto calls = layer::RecordedCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

TEST_F(CommandRoad, ACommandOpensItsTaskOnceAndActivatesItAfter)
{
    frame_->SendMessage(WM_COMMAND, 266);
    EXPECT_EQ(ClTaskMgr::OpenTasks().size(), 1u);
    ClTask* task = ClTaskMgr::FindTask(1, 10, 0);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetRefCnt(), 1);
    frame_->SendMessage(WM_COMMAND, 266);
    EXPECT_EQ(ClTaskMgr::OpenTasks().size(), 1u);
    EXPECT_EQ(Count("ClTaskMgr::CreateTask 1 10 0 0"), 1);
    EXPECT_EQ(Count("ClTask::ActivateView 1 10"), 1);
    EXPECT_EQ(Count("ClDMenuMgr::DispSNaviDlg 1010"), 2);
    EXPECT_EQ(host_.LinesHolding(u8"ClF010Wnd"),
              (std::vector<std::string>{U8(u8"child ClF010Wnd \"新規作成\" opened"),
                                        U8(u8"  static 1 \"「新規作成」（ledgerarchive の ClF010Wnd、タスク "
                                           u8"1-10）はこの版には含まれていません。\""),
                                        U8(u8"child ClF010Wnd \"新規作成\" activated")}));
    task->GetWnd()->SendMessage(WM_CLOSE);
    EXPECT_EQ(ClTaskMgr::FindTask(1, 10, 0), nullptr);
}

TEST_F(CommandRoad, NothingMovesWhileTheProgramStartsUp)
{
    OpenTaskByTaskId(437, true);
    OpenTaskByCommandId(32768 + 4 * 256 + 1, true);
    EXPECT_TRUE(layer::RecordedCalls().empty());
    OpenTaskByTaskId(437, false);  // group 1, task 181
    EXPECT_EQ(Count("ClDMenuMgr::DispSNaviDlg 1181"), 1);
    EXPECT_EQ(Count("ClTaskMgr::CreateTask 1 181 0 0"), 1);
}

TEST_F(CommandRoad, GroupsFourToTenGoByTheManagersIdsOnly)
{
    frame_->SendMessage(WM_COMMAND, 32768 + 4 * 256 + 1);  // 手形登録
    EXPECT_NE(ClTaskMgr::FindTask(4, 1, 0), nullptr);
    frame_->SendMessage(WM_COMMAND, 769);  // group 3 by arithmetic
    EXPECT_NE(ClTaskMgr::FindTask(3, 1, 0), nullptr);
    frame_->SendMessage(WM_COMMAND, 32768 + 4 * 256 + 1);
    EXPECT_EQ(Count("ClType0Wnd::SetTransitioned 1"), 0);  // a stand-in's window is no ClType0Wnd
    EXPECT_EQ(Count("ClTask::ActivateView 4 1"), 1);
}

TEST_F(CommandRoad, OpenCommandPassesTheBlockOnlyWhenItCreates)
{
    int block = 42;
    frame_->SendMessage(UM_OPENCOMMAND, 435, reinterpret_cast<LPARAM>(&block));
    ClTask* task = ClTaskMgr::FindTask(1, 179, 0);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetParam(), &block);
    int other = 7;
    frame_->SendMessage(UM_OPENCOMMAND, 435, reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(task->GetParam(), &block);
    EXPECT_EQ(Count("ClTask::ActivateView 1 179"), 1);
    EXPECT_EQ(Count("ClDMenuMgr::DispSNaviDlg 1179"), 0);  // no guidance for this road
}

TEST_F(CommandRoad, UpdateStatesEnableCheckDisableOrLeaveTheItem)
{
    struct Case {
        int32_t state;
        UINT id;
        UINT before;
        UINT after;
    };
    const Case cases[] = {
        {0, 267, MF_GRAYED, MF_ENABLED},
        {1, 268, MF_GRAYED, MF_GRAYED | MF_CHECKED},  // checked, its enabled state untouched
        {2, 269, MF_ENABLED, MF_GRAYED},
        {3, 270, MF_GRAYED, MF_GRAYED},                   // another value leaves it
        {0, 32768 + 5 * 256 + 2, MF_GRAYED, MF_ENABLED},  // a manager id
    };
    HMENU menu = ::GetMenu(frame_->m_hWnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        int32_t group =
            c.id < 32768 ? static_cast<int32_t>(c.id >> 8) : static_cast<int32_t>((c.id - 32768) >> 8);
        ClToolBarMgr::SetState(group, static_cast<int32_t>(c.id & 0xFF), c.state);
        ::EnableMenuItem(menu, c.id, MF_BYCOMMAND | c.before);
        frame_->UpdateMenuStates();
        EXPECT_EQ(::GetMenuState(menu, c.id, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), c.after);
    }
    // A disabled command is not carried out, whatever sends it.
    frame_->SendMessage(WM_COMMAND, 269);
    EXPECT_EQ(Count("ClTaskMgr::CreateTask 1 13 0 0"), 0);
}

TEST_F(CommandRoad, StandInCommandsSayWhatIsMissingOrDoTheirWork)
{
    frame_->SendMessage(WM_COMMAND, 286);  // 切り取り with no function window: nothing, no message
    EXPECT_TRUE(host_.Messages().empty());
    frame_->SendMessage(WM_COMMAND, 279);  // ダイレクトメニュー表示・消去 opens (0, 1)
    EXPECT_NE(ClTaskMgr::FindTask(0, 1, 0), nullptr);
    frame_->SendMessage(WM_COMMAND, 279);  // and closes it
    EXPECT_EQ(ClTaskMgr::FindTask(0, 1, 0), nullptr);
    frame_->SendMessage(WM_COMMAND, 280);  // 終了 posts WM_CLOSE to the main window
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, frame_->m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    EXPECT_EQ(ClTaskMgr::DeleteAllTasks(0, 0, 0), 0);
}

}  // namespace
