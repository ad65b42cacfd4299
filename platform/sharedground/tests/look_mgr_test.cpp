// The look manager repaints the attached background when a look changes; a
// background that is detached before it is deleted is never touched again.
#include <gtest/gtest.h>
#include <mfc/wnd.h>
#include <sharedground/look_mgr.h>

#include <memory>

namespace look_mgr_test {

TEST(LookMgr, ADetachedBackgroundIsNotRepaintedAfterItIsDeleted)
{
    auto background = std::make_unique<CWnd>();
    ClLookMgr::AttachBackGroundWnd(background.get());
    ClLookMgr::DetachBackGroundWnd(background.get());
    background.reset();
    // With the deleted window still attached, the sanitizers stop here.
    ClLookMgr::SetBackGround(0, "", 0, 0, 0);
    EXPECT_EQ(ClLookMgr::GetBackGroundDesign(), 0);
}

}  // namespace look_mgr_test
