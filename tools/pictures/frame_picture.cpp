// The splash the program shows while it starts, with the picture it ships
// in application folder 9; the main frame on the demo books, made in this
// process as the program makes it (its own folders, the demo books built
// into them), with the direct menu opened as the program opens it at
// start-up; then the program's own dialogs over it, made from their classes
// so that they show the texts and colours the program gives them: the
// parallel-link switch (2408), the version dialog (103) and the backup
// notice (101).
#include "frame_picture.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include <demodata/builder.h>
#include <folderwarden/file_mgr.h>
#include <settingsvault/sys_env_mgr.h>
#include <sharedground/splash.h>
#include <sharedground/task_mgr.h>
#include <testsupport/temp_env.h>
#include <ui/qt_host.h>

#include "mainprogram/back_ground.h"
#include "mainprogram/end_backup_msg_dlg.h"
#include "mainprogram/h060_wnd.h"
#include "mainprogram/lgr_app.h"
#include "mainprogram/main_frame.h"
#include "mainprogram/parallel_link_dlg.h"
#include "mainprogram/resource.h"
#include "mainprogram/resource_tables.h"
#include "mainprogram/task_tables.h"

namespace pictures {
namespace {

constexpr int kSplashFolder = 9;

// A dialog of the program made modeless over the frame (its OnInitDialog
// runs as in a modal run) and drawn as NAME.
template <typename Dialog>
void DrawDialog(ui::qt::QtHost& host, PictureOutput& output, Dialog& dialog, CWnd* frame, UINT templateId,
                const std::string& name)
{
    if (!dialog.Create(templateId, frame)) {
        output.Fail("cannot make dialog " + std::to_string(templateId));
        return;
    }
    dialog.ShowWindow(SW_SHOW);
    output.Take(host, dialog.m_hWnd, name);
    dialog.DestroyWindow();
}

// The splash on a work area of 1920 x 1040, as on a screen without a
// monitor of its own.
void DrawSplash(ui::qt::QtHost& host, PictureOutput& output)
{
    ClSplash* splash = nullptr;
    std::string bitmap = std::string(ClFileMgr::GetAppFolderPath(kSplashFolder)) + "Splash.bmp";
    new ClSplash(bitmap.c_str(), ClSysEnvMgr::GetAppPackageName(), 0, 1, &splash, "", HMONITOR());
    if (!splash || !splash->m_pMainWnd) {
        output.Fail("the splash cannot be made");
    } else {
        output.Take(host, splash->m_pMainWnd->m_hWnd, "ledgora-splash.png");
    }
    if (splash) splash->Release();
}

void DrawOwnDialogs(ui::qt::QtHost& host, PictureOutput& output, CWnd* frame)
{
    ClParallelLinkDlg parallelLink(frame, 0);
    DrawDialog(host, output, parallelLink, frame, IDD_PARALLEL_LINK, "ledgora-2408.png");
    ClH060Dlg version(frame);
    DrawDialog(host, output, version, frame, IDD_VERSION, "ledgora-103.png");
    ClEndBackupMsgDlg notice(frame);
    DrawDialog(host, output, notice, frame, IDD_END_BACKUP_MSG, "ledgora-101.png");
}

}  // namespace

void DrawLedgora(PictureOutput& output)
{
    // The program's folders under a fresh temporary folder while it draws.
    std::optional<testsupport::LedgoraEnv> folders;
    try {
        folders.emplace();
    } catch (const std::exception&) {
        output.Fail("cannot make the main program's folders");
        return;
    }
    if (std::string error = demodata::BuildFromFile(LEDGORA_DEMO_BOOKS, folders->data()); !error.empty()) {
        output.Fail("the demo books: " + error);
        return;
    }
    // The program's strings again: drawing its dialogs' templates took them away.
    layer::ResourceRegistration resources(mainprogram::StringTable(), mainprogram::DialogTable());
    auto host = ui::qt::QtHost::ForSteps({}, false);
    {
        ui::ScopedHost use(*host);
        ClTaskMgr::SetTCBGrp(TaskTables());
        ClLgrApp app;
        auto* frame = new ClMainFrame;
        app.m_pMainWnd = frame;
        if (!frame->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
            output.Fail("the main frame cannot be made");
        } else {
            ClBackGround background;
            background.SubclassWindow(frame->m_hWndMDIClient);
            frame->ShowWindow(SW_SHOW);
            background.SendMessage(WM_PAINT);
            ClTaskMgr::CreateTask(0, 1, nullptr, 0, 0);
            output.TakeFrame(*host, frame->m_hWnd, "ledgora-frame.png");
            DrawOwnDialogs(*host, output, frame);
            frame->DestroyWindow();
            background.Unsubclass();
        }
        DrawSplash(*host, output);
    }
    host->Close();
}

}  // namespace pictures
