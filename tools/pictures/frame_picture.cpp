// The main frame on the demo books, made in this process as the program
// makes it (its own folders, the demo books built into them), with the
// direct menu opened as the program opens it at start-up.
#include "frame_picture.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <demodata/builder.h>
#include <sharedground/task_mgr.h>
#include <ui/qt_host.h>

#include "mainprogram/back_ground.h"
#include "mainprogram/lgr_app.h"
#include "mainprogram/main_frame.h"
#include "mainprogram/resource.h"
#include "mainprogram/resource_tables.h"
#include "mainprogram/task_tables.h"

namespace pictures {
namespace {

// The program's folders under a fresh temporary folder while it lives.
class DemoFolders {
public:
    DemoFolders()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ledgora-screens.XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        root_ = pattern;
        for (const char* name : {"data", "settings", "runtime", "tmp"})
            std::filesystem::create_directory(root_ / name);
        setenv("LEDGORA_DATA", (root_ / "data").c_str(), 1);
        setenv("LEDGORA_SETTINGS", (root_ / "settings").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
        setenv("LEDGORA_CLOCK", "2026-04-01T09:00:00", 1);
    }
    ~DemoFolders()
    {
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
    }
    bool Made() const { return !root_.empty(); }
    std::filesystem::path Data() const { return root_ / "data"; }

private:
    std::filesystem::path root_;
};

}  // namespace

bool DrawLedgoraFrame(const std::filesystem::path& folder)
{
    DemoFolders folders;
    if (!folders.Made()) return false;
    if (std::string error = demodata::BuildFromFile(LEDGORA_DEMO_BOOKS, folders.Data()); !error.empty()) {
        std::fprintf(stderr, "ledgora-screens: the demo books: %s\n", error.c_str());
        return false;
    }
    // The program's strings again: drawing its dialogs' templates took them away.
    layer::ResourceRegistration resources(mainprogram::StringTable(), mainprogram::DialogTable());
    auto host = ui::qt::QtHost::ForSteps({}, false);
    bool drawn = false;
    {
        ui::ScopedHost use(*host);
        ClTaskMgr::SetTCBGrp(TaskTables());
        ClLgrApp app;
        auto* frame = new ClMainFrame;
        app.m_pMainWnd = frame;
        if (!frame->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
            std::fprintf(stderr, "ledgora-screens: the main frame cannot be made\n");
        } else {
            ClBackGround background;
            background.SubclassWindow(frame->m_hWndMDIClient);
            frame->ShowWindow(SW_SHOW);
            background.SendMessage(WM_PAINT);
            ClTaskMgr::CreateTask(0, 1, nullptr, 0, 0);
            drawn = host->SaveFramePicture((folder / "ledgora-frame.png").string());
            frame->DestroyWindow();
            background.Unsubclass();
        }
    }
    host->Close();
    return drawn;
}

}  // namespace pictures
