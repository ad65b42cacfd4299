// The direct menu and the MDI background on a real main frame: the panel's
// life with the toolbar state of (1, 23), its clicks, its minimum size, the
// caption the frame gives it, and the background's paint decisions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <folderwarden/file_mgr.h>
#include <ledgerheart/store_access.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/data_mgr.h>
#include <sharedground/frame_mgrs.h>
#include <sharedground/look_mgr.h>
#include <sharedground/save_mgr.h>
#include <sharedground/task_mgr.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <win32/call_record.h>
#include <win32/min_max_info.h>
#include <win32/profile.h>

#include "back_ground.h"
#include "d010_wnd.h"
#include "main_frame_fixture.h"
#include "main_frame_title.h"

namespace direct_menu_test {

// Company 7 carries the numbers 12 and 345; data set 1 has western dates
// and a "%" in its name, data set 2 era dates across the change of era.
constexpr const char8_t* kDirectMenuBooks =
    u8R"(
user demo
session demo
select demo dataset=1
company 7 "法人" numbers=12,345
dataset 1 "会計%s100%"
  company-no 7
  fiscal-year 2024-04-01 2025-03-31
  date-style 1
dataset 2 "改元"
  fiscal-year 2019-04-01 2020-03-31
  date-style 2
)";

class DirectMenu : public main_frame_fixture::MainFrameTest {
protected:
    DirectMenu() : MainFrameTest(kDirectMenuBooks) {}
    std::vector<std::string> CallsStarting(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& call : layer::RecordedCalls())
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }
    ClD010Wnd* OpenDirectMenu()
    {
        // The row has no command class: the window opens, the answer is -1001.
        ClTaskMgr::CreateTask(0, 1, nullptr, 0, 0);
        ClTask* task = ClTaskMgr::FindTask(0, 1, 0);
        return task ? dynamic_cast<ClD010Wnd*>(task->GetWnd()) : nullptr;
    }
    // Runs what was posted to the frame (a panel click posts its command).
    void RunPosted()
    {
        MSG msg;
        while (::PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
};

TEST_F(DirectMenu, ThePanelLivesWithTheViewAndTheToolbarShowsIt)
{
    ClD010Wnd* menu = OpenDirectMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetView(), nullptr);
    EXPECT_EQ(CallsStarting("ClDMenuMgr::"),
              (std::vector<std::string>{"ClDMenuMgr::Terminate", "ClDMenuMgr::Initiate",
                                        "ClDMenuMgr::Load_DirectMenuDLL", "ClDMenuMgr::InitiateDMenu 2",
                                        "ClDMenuMgr::SetDMenu_ReArrangeFocusType 1",
                                        "ClDMenuMgr::SetDMenuHandle window"}));
    EXPECT_EQ(ClDMenuMgr::GetDMenuHandle(), menu->GetView()->m_hWnd);
    EXPECT_EQ(ClToolBarMgr::GetState(1, 23), 1);
    // The window base asked the direct menu for its status.
    EXPECT_EQ(CallsStarting("ClType0Wnd::"), std::vector<std::string>{"ClType0Wnd::GetWndStatus 0"});
    // The panel is the view's first child and follows its size.
    CWnd* panel = menu->GetView()->GetWindow(GW_CHILD);
    ASSERT_NE(panel, nullptr);
    menu->GetView()->SendMessage(WM_SIZE, 0, MAKELPARAM(640, 480));
    CRect area;
    panel->GetClientRect(&area);
    EXPECT_EQ(area.Width(), 640);
    EXPECT_EQ(area.Height(), 480);

    layer::ClearRecordedCalls();
    menu->SendMessage(WM_CLOSE);
    EXPECT_EQ(ClTaskMgr::FindTask(0, 1, 0), nullptr);
    EXPECT_EQ(CallsStarting("ClDMenuMgr::"), (std::vector<std::string>{"ClDMenuMgr::Free_DirectMenuDLL",
                                                                       "ClDMenuMgr::SetDMenuHandle null"}));
    EXPECT_EQ(ClDMenuMgr::GetDMenuHandle(), HWND());
    EXPECT_EQ(ClToolBarMgr::GetState(1, 23), 3);
    EXPECT_FALSE(ClDMenuMgr::ClickButton(1179));
}

TEST_F(DirectMenu, PanelClicksOpenTheirTaskCloseTheProgramOrDoNothing)
{
    ClD010Wnd* menu = OpenDirectMenu();
    ASSERT_NE(menu, nullptr);
    // 仕訳日記帳 (1, 179) opens through the command road.
    EXPECT_TRUE(ClDMenuMgr::ClickButton(1179));
    RunPosted();
    EXPECT_NE(ClTaskMgr::FindTask(1, 179, 0), nullptr);
    // A button the panel does not have, and a task without a command id.
    EXPECT_FALSE(ClDMenuMgr::ClickButton(1999));
    const size_t open = ClTaskMgr::OpenTasks().size();
    menu->GetView()->SendMessage(UM_DMBUTTONCLICKED, 9999);
    RunPosted();
    EXPECT_EQ(ClTaskMgr::OpenTasks().size(), open);
    EXPECT_TRUE(::IsWindow(frame_->m_hWnd));
    // Only the logged button writes to the operation log.
    layer::ClearRecordedCalls();
    menu->GetView()->SendMessage(UM_DMBUTTONLOG, 1214);
    menu->GetView()->SendMessage(UM_DMBUTTONLOG, 1215);
    EXPECT_EQ(CallsStarting("ClOperationLogMgr::"),
              (std::vector<std::string>{"ClOperationLogMgr::OutputLog 2 操作ナビ -1"}));
    // (1, 24) has no command id of its own: the click closes the main window.
    EXPECT_TRUE(ClDMenuMgr::ClickButton(1024));
    MSG msg;
    bool closing = false;
    while (::PeekMessageA(&msg, HWND(), 0, 0, PM_REMOVE))
        closing = closing || (msg.hwnd == frame_->m_hWnd && msg.message == WM_CLOSE);
    EXPECT_TRUE(closing);
}

TEST_F(DirectMenu, ThePanelSetsTheWindowsMinimumTrackSize)
{
    ClD010Wnd* menu = OpenDirectMenu();
    ASSERT_NE(menu, nullptr);
    MINMAXINFO sizes{};
    menu->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&sizes));
    EXPECT_EQ(sizes.ptMinTrackSize.x, 1020);
    EXPECT_EQ(sizes.ptMinTrackSize.y, 615);
    EXPECT_EQ(menu->GetView()->SendMessage(UM_DRAGSIZE, 800, 500), 0);
    menu->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&sizes));
    EXPECT_EQ(sizes.ptMinTrackSize.x, 800);
    EXPECT_EQ(sizes.ptMinTrackSize.y, 500);
}

TEST_F(DirectMenu, TheCaptionCarriesLoginNumbersNameAndPeriod)
{
    // The login names of application file 40.
    std::string folder = ClFileMgr::GetAppFolderPath(13);  // "Z:\..." is "/..."
    std::replace(folder.begin(), folder.end(), '\\', '/');
    std::filesystem::create_directories(folder.substr(2));
    const char* loginFile = ClFileMgr::GetAppFilePath(40, 0);
    ASSERT_TRUE(WritePrivateProfileStringA("ILgrLogin", "ID_1", "M01", loginFile));
    WritePrivateProfileStringA("ILgrLogin", "NAME_1", "Alpha", loginFile);
    WritePrivateProfileStringA("ILgrLogin", "ID_2", "M02", loginFile);
    WritePrivateProfileStringA("ILgrLogin", "NAME_2", "Beta%d", loginFile);
    ClSysEnvMgr::SetILgrMemberCd("M02", 0);
    char companyShown[8] = {1};

    struct Case {
        const char* name;
        int dataSet;
        bool numbers;
        int nameDisp;
        int codeDisp;
        int sMode;
        const char* caption;  // Shift_JIS, as the program holds it
        const char* period;
    };
    const Case cases[] = {
        {"western period, the name as it is", 1, false, 0, 0, -1, "会計%s100%", "2024/04/01 ～ 2025/03/31"},
        {"company numbers", 1, true, 0, 0, -1, "0012-0345 会計%s100%", "2024/04/01 ～ 2025/03/31"},
        {"era period", 2, false, 0, 0, -1, "改元", "平成31年4月1日 ～ 令和2年3月31日"},
        {"login name", 2, false, 1, 0, -1, "[Beta%d] 改元", "平成31年4月1日 ～ 令和2年3月31日"},
        {"login code and name", 2, false, 1, 1, -1, "[M02 Beta%d] 改元", "平成31年4月1日 ～ 令和2年3月31日"},
        {"an S-mode copy shows no login", 2, false, 1, 1, 0, "改元", "平成31年4月1日 ～ 令和2年3月31日"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(layer::SelectDataSet("demo", c.dataSet, c.dataSet), 0);
        ClDataMgr::Release();
        companyShown[0] = c.numbers ? 1 : 0;
        ClSaveMgr::SetSaveData(2, "F0900003", companyShown, sizeof companyShown);
        ClSysEnvMgr::SetILgrNameDisp(c.nameDisp, 0);
        ClSysEnvMgr::SetILgrCodeDisp(c.codeDisp, 0);
        ClSysEnvMgr::SetSMode(c.sMode, 0);
        frame_->OnUpdateFrameTitle(TRUE);
        EXPECT_EQ(ClDMenuMgr::GetDataInfoCaption(), c.caption);
        EXPECT_EQ(ClDMenuMgr::GetDataInfoPeriod(), c.period);
    }
    ClSysEnvMgr::SetSMode(-1, 0);
    ClSysEnvMgr::SetILgrNameDisp(0, 0);
    // A data set without period.
    StDATAINFO none{};
    none.dateStyle = 1;
    EXPECT_EQ(DirectMenuPeriodText(&none), "");
}

TEST_F(DirectMenu, TheUsersSettingOpensTheDirectMenuAtStart)
{
    EXPECT_EQ(ClTaskMgr::LoadTasks(1), 0);
    EXPECT_EQ(ClTaskMgr::FindTask(0, 1, 0), nullptr);
    ASSERT_NO_FATAL_FAILURE(
        testsupport::BuildBooks(env_, std::u8string(kDirectMenuBooks).replace(6, 4, u8"demo i32@368=1")));
    ClDataMgr::Release();
    EXPECT_EQ(ClTaskMgr::LoadTasks(1), 0);
    EXPECT_NE(ClTaskMgr::FindTask(0, 1, 0), nullptr);
    EXPECT_EQ(ClToolBarMgr::GetState(1, 23), 1);
}

// An image of 2540 x 1270 HIMETRIC is 96 x 48 device units.
TEST(BackGroundPaint, DesignPositionAndImageDecideWhatIsDrawn)
{
    const IPicture image("look.bmp", 2540, 1270);
    const RECT client{0, 0, 200, 100};
    struct Case {
        const char* name;
        int design;
        const IPicture* image;
        int position;
        BackGroundPaint::Kind kind;
        size_t images;
        RECT first;
    };
    const Case cases[] = {
        {"design 0 is white", 0, &image, 0, BackGroundPaint::Kind::White, 0, {}},
        {"design 1 draws nothing of its own", 1, &image, 0, BackGroundPaint::Kind::Nothing, 0, {}},
        {"design 4 draws nothing of its own", 4, nullptr, 1, BackGroundPaint::Kind::Nothing, 0, {}},
        {"design 2 without an image is white", 2, nullptr, 0, BackGroundPaint::Kind::White, 0, {}},
        {"tiled: 3 columns x 3 rows from the corner",
         2,
         &image,
         0,
         BackGroundPaint::Kind::Image,
         9,
         {0, 0, 96, 48}},
        {"centred", 3, &image, 1, BackGroundPaint::Kind::Image, 1, {52, 26, 148, 74}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackGroundPaint paint = DecideBackGroundPaint(c.design, c.image, c.position, client);
        EXPECT_EQ(paint.kind, c.kind);
        ASSERT_EQ(paint.images.size(), c.images);
        if (c.images == 0) continue;
        EXPECT_EQ(paint.images.front().left, c.first.left);
        EXPECT_EQ(paint.images.front().top, c.first.top);
        EXPECT_EQ(paint.images.front().right, c.first.right);
        EXPECT_EQ(paint.images.front().bottom, c.first.bottom);
        if (c.position == 0) {  // the tiles reach the far corner
            EXPECT_GE(paint.images.back().right, client.right);
            EXPECT_GE(paint.images.back().bottom, client.bottom);
        }
    }
    // An image of no size cannot tile: white, and no endless loop.
    const IPicture empty("empty.bmp", 0, 0);
    EXPECT_EQ(DecideBackGroundPaint(2, &empty, 0, client).kind, BackGroundPaint::Kind::White);
}

TEST_F(DirectMenu, TheBackgroundSkipsTheEraseWhenTilingAndRepaintsWhenCentred)
{
    ClBackGround background;
    ASSERT_TRUE(background.SubclassWindow(frame_->m_hWndMDIClient));
    struct Case {
        int position;
        bool erases;
        bool repaintsOnSize;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, true}}) {
        SCOPED_TRACE(c.position);
        ClLookMgr::SetBackGround(2, "look.bmp", 2540, 2540, c.position);
        layer::ClearRecordedCalls();
        LRESULT erased = background.SendMessage(WM_ERASEBKGND);
        background.SendMessage(WM_SIZE, 0, MAKELPARAM(300, 200));
        auto calls = layer::RecordedCalls();
        auto has = [&](const char* call) { return std::count(calls.begin(), calls.end(), call) == 1; };
        if (!c.erases) {
            EXPECT_EQ(erased, 0);
        }
        EXPECT_EQ(has("ClBackGround::OnEraseBkgnd default"), c.erases);
        EXPECT_EQ(has("ClBackGround::Invalidate"), c.repaintsOnSize);
        // The frame's change subject hears of the size, as of the frame's own moves.
        EXPECT_TRUE(has("ClChangeMgr::Notify 3 2"));
    }
    // Scrolling always repaints the whole area; a scroll and a click are
    // told to the frame's change subject too.
    layer::ClearRecordedCalls();
    background.SendMessage(WM_VSCROLL);
    EXPECT_EQ(CallsStarting("ClBackGround::"), (std::vector<std::string>{"ClBackGround::Invalidate"}));
    MSG click{};
    click.hwnd = background.m_hWnd;
    click.message = WM_RBUTTONDOWN;
    background.PreTranslateMessage(&click);
    EXPECT_EQ(CallsStarting("ClChangeMgr::"),
              (std::vector<std::string>{"ClChangeMgr::Notify 3 2", "ClChangeMgr::Notify 3 2"}));
    background.SendMessage(WM_PAINT);
    EXPECT_EQ(background.LastPaint().kind, BackGroundPaint::Kind::Image);
    ClLookMgr::SetBackGround(0, "", 0, 0, 0);
    background.Unsubclass();
}

}  // namespace direct_menu_test
