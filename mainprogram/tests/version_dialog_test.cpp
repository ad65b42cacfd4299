// The version task: its window shows dialog 103 as it is made and goes with
// the dialog; the texts of the product, version and service pack; the
// terms link by application type; a link that cannot be opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <folderwarden/file_mgr.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/task_mgr.h>
#include <testsupport/script_host.h>
#include <testsupport/temp_env.h>
#include <testsupport/text.h>
#include <win32/call_record.h>
#include <win32/module.h>
#include <win32/window_host.h>

#include "h060_wnd.h"
#include "lgr_app.h"
#include "main_frame.h"
#include "resource.h"
#include "task_tables.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ScopedEnv;
using testsupport::U8;

// Each test runs in its own temporary environment. The program folder gets a support subfolder,
// and the ScopedEnv members set the launch-log and support-host variables for as long as the test
// lives.
class VersionTask : public ::testing::Test {
protected:
    VersionTask()
    {
        fs::create_directories(program_ / "support");
        // The program folder is pointed at the test's folder before the file and
        // system-environment managers are released. Both managers are released again in the
        // destructor, so each test starts from its own folders.
        layer::SetProgramFolderForTests(program_);
        ClFileMgr::Release();
        ClSysEnvMgr::Release();
        ClTaskMgr::SetTCBGrp(TaskTables());
    }
    ~VersionTask() override
    {
        if (app_.m_pMainWnd) app_.m_pMainWnd->DestroyWindow();
        layer::SetProgramFolderForTests({});
        ClFileMgr::Release();
        ClSysEnvMgr::Release();
    }
    void Open(const std::string& env, std::u8string_view script)
    {
        testsupport::WriteFileBytes(env_.settings() / "env.ini", "[Env]\r\n" + env);
        // The script host must exist before the task is created, because it answers the dialog
        // that the task shows.
        host_ = std::make_unique<testsupport::ScriptHost>(script);
        frame_ = new ClMainFrame;
        app_.m_pMainWnd = frame_;
        ASSERT_TRUE(frame_->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        // Pumping the pending messages lets the scripted clicks run, so the dialog has already
        // closed when Open returns.
        ClTaskMgr::CreateTask(1, 155, nullptr, 0, 0);
        layer::PumpPendingMessages();
    }
    // The product, version and service-pack lines of the dialog.
    std::vector<std::string> TextLines() const
    {
        std::vector<std::string> lines;
        // Control lines are recorded with a two-space indent, the kind and the id; ids 101, 114
        // and 116 are the product, version and service-pack lines.
        for (const auto& line : host_->Lines())
            if (line.starts_with("  static 101 ") || line.starts_with("  static 114 ") ||
                line.starts_with("  static 116 "))
                lines.push_back(line);
        return lines;
    }
    std::vector<std::string> Launches() const
    {
        std::vector<std::string> lines;
        // A missing log leaves the stream failed, so a run with no launch gives an empty list;
        // each line is one tab-separated launch.
        std::ifstream in(launchLog_);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    testsupport::LedgoraEnv env_;
    // These paths are built from env_, which is declared first and so is ready when these
    // initialisers run.
    fs::path program_ = env_.root() / "program";
    fs::path launchLog_ = env_.root() / "launch.log";
    ScopedEnv launchEnv_{"LEDGORA_LAUNCH_LOG", launchLog_.string()};
    // This host name appears in the terms address that type 5 opens.
    ScopedEnv supportHost_{"LEDGORA_HOST_SUPPORT", std::string("support.test")};
    std::unique_ptr<testsupport::ScriptHost> host_;
    ClLgrApp app_;
    ClMainFrame* frame_ = nullptr;
};

}  // namespace

TEST_F(VersionTask, TypeFiveShowsTheTermsPageLinkAndEndsWithTheDialog)
{
    // The support file supplies the service-pack text; the next test runs without it.
    testsupport::WriteFileBytes(program_ / "support" / "Support.inf", "25.1.0 ｻｰﾋﾞｽﾊﾟｯｸ3[=製品ｼﾘｱﾙNo=]LG25");
    // The script waits for dialog 103, clicks the terms button 129, then clicks OK.
    Open(
        "AppType=5\r\nAppVer=25.1.0\r\nAppPackageName=ルネカ２５ MAX\r\nAppPackageSubType=1\r\n"
        "LedgoraclinicMode=0\r\nAppBasSymbol=LedgoraMax\r\nAppPackageStyle=0\r\n",
        u8"dialog 103\nclick 129\nclick 1\n");
    EXPECT_EQ(TextLines(), (std::vector<std::string>{U8(u8"  static 101 \"ルネカ２５ MAX LANパック\""),
                                                     "  static 114 \"25.1.0\"",
                                                     U8(u8"  static 116 \"サービスパック 3\"")}));
    EXPECT_EQ(host_->LinesHolding(u8"button 129"),
              std::vector<std::string>{U8(u8"  button 129 \"利用規約を表示\" focused text-color 17,17,204")});
    EXPECT_EQ(host_->LinesHolding(u8"child ClH060Wnd").size(), 2u);  // opened and closed
    // Closing the dialog also ended task (1, 155).
    EXPECT_EQ(ClTaskMgr::FindTask(1, 155, 0), nullptr);
    // The address takes the support host, the symbol LedgoraMax in lower case, and version 25.1.0
    // with its dots dropped as 2510.
    EXPECT_EQ(Launches(), std::vector<std::string>{"ShellExecute\topen\thttps://support.test/terms-s/"
                                                   "?sim=ledgoramax&ver=2510&p_flg=0\t\t\t1"});
}

TEST_F(VersionTask, OtherTypesLinkTheTermsDocumentAndShowNoServicePackWithoutTheFile)
{
    // Type 2 with no Support.inf leaves the service-pack line empty, and its link is the terms PDF
    // in application folder 4.
    Open("AppType=2\r\nAppVer=25.1.0\r\nAppPackageName=ルネカ２５ MAX\r\nAppPackageSubType=2\r\n",
         u8"dialog 103\nclick 129\nclick 1\n");
    EXPECT_EQ(TextLines(), (std::vector<std::string>{U8(u8"  static 101 \"ルネカ２５ MAX\""),
                                                     "  static 114 \"25.1.0\"", "  static 116 \"\""}));
    EXPECT_EQ(ClTaskMgr::FindTask(1, 155, 0), nullptr);
    EXPECT_EQ(Launches(),
              std::vector<std::string>{"ShellExecute\topen\t" + std::string(ClFileMgr::GetAppFolderPath(4)) +
                                       "products_terms.pdf\t\t\t1"});
}

TEST(VersionDialog, ThePictureShowsBitmap104)
{
    testsupport::LedgoraEnv env;
    testsupport::ScriptHost host(u8"dialog 103\nclick 1\n");
    // OnInitDialog is overridden only to read the picture control's image before the base class
    // runs.
    struct Seen : ClH060Dlg {
        using ClH060Dlg::ClH060Dlg;
        BOOL OnInitDialog() override
        {
            if (auto state = layer::GetWindowState(GetDlgItem(IDC_VERSION_PICTURE)->m_hWnd))
                picture = state->image;
            return ClH060Dlg::OnInitDialog();
        }
        std::string picture;
    } dialog(nullptr);
    dialog.DoModal();
    EXPECT_EQ(dialog.picture, "Version.bmp");
}

TEST(VersionDialog, BrowserErrorIsShownOnlyForTheTermsLink)
{
    testsupport::LedgoraEnv env;
    testsupport::ScriptHost host;
    // Clearing the record first makes the expectation cover only this dialog's calls.
    layer::ClearRecordedCalls();
    ClH060Dlg dialog(nullptr);
    // Any id other than the terms link gives -1 and shows no message; the terms link gives 0 and
    // message 10565.
    EXPECT_EQ(dialog.OnExecBrowserError(128, 0), -1);
    EXPECT_EQ(dialog.OnExecBrowserError(IDC_VERSION_TERMS, 0), 0);
    EXPECT_EQ(layer::RecordedCalls(), std::vector<std::string>{"ClMsgMgr::DispMsg 10565"});
}
