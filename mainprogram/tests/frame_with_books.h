// A test fixture: the program's main frame (task tables and row accessor as
// the application registers them) over books built for the test. Each build
// goes into a data folder of its own, because the accounting database object
// stays open on the file it first opened, as in the program.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <sharedground/data_mgr.h>
#include <sharedground/task_mgr.h>
#include <tablewarden/row_accessor_component.h>
#include <testsupport/books.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>

#include "lgr_app.h"
#include "main_frame.h"
#include "resource.h"
#include "task_tables.h"

namespace frame_with_books {

class FrameWithBooks : public ::testing::Test {
protected:
    FrameWithBooks()
    {
        layer::RegisterRowAccessorComponent();
        ClTaskMgr::SetTCBGrp(TaskTables());
        frame_ = new ClMainFrame;
        app_.m_pMainWnd = frame_;
        EXPECT_TRUE(frame_->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW));
    }
    ~FrameWithBooks() override
    {
        if (app_.m_pMainWnd) app_.m_pMainWnd->DestroyWindow();
        ClDataMgr::Release();
    }

    // Builds `books` into a new data folder (booksFolder_) and makes it the
    // program's data folder.
    void BuildInNewFolder(std::u8string_view books)
    {
        booksFolder_ = env_.root() / ("books" + std::to_string(++built_));
        std::filesystem::create_directories(booksFolder_);
        dataFolder_.reset();
        dataFolder_ = std::make_unique<testsupport::ScopedEnv>("LEDGORA_DATA", booksFolder_.string());
        ASSERT_NO_FATAL_FAILURE(testsupport::BuildBooks(booksFolder_, std::u8string(books)));
    }

    testsupport::LedgoraEnv env_;
    std::unique_ptr<testsupport::ScopedEnv> dataFolder_;
    std::filesystem::path booksFolder_;
    int built_ = 0;
    testsupport::ScriptHost host_;
    ClLgrApp app_;
    ClMainFrame* frame_;
};

}  // namespace frame_with_books
