// A test fixture: the program's main frame over the task tables, with the
// toolbar states cleared before and after and the recorded calls cleared
// once the frame stands; books given to it are built before the frame.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include <sharedground/data_mgr.h>
#include <sharedground/frame_mgrs.h>
#include <sharedground/task_mgr.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <win32/call_record.h>

#include "lgr_app.h"
#include "main_frame.h"
#include "resource.h"
#include "task_tables.h"

namespace main_frame_fixture {

class MainFrameTest : public ::testing::Test {
protected:
    explicit MainFrameTest(std::u8string_view books = {})
    {
        if (!books.empty()) testsupport::BuildBooks(env_, books);
        ClTaskMgr::SetTCBGrp(TaskTables());
        ClToolBarMgr::ClearStates();
        frame_ = new ClMainFrame;
        app_.m_pMainWnd = frame_;
        EXPECT_TRUE(frame_->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        layer::ClearRecordedCalls();
    }
    ~MainFrameTest() override
    {
        if (app_.m_pMainWnd) app_.m_pMainWnd->DestroyWindow();
        ClToolBarMgr::ClearStates();
        ClDataMgr::Release();
    }

    testsupport::LedgoraEnv env_;
    testsupport::ScriptHost host_;
    ClLgrApp app_;
    ClMainFrame* frame_;
};

}  // namespace main_frame_fixture
