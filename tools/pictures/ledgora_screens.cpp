// ledgora-screens FOLDER: every dialog of every deliverable drawn offscreen
// by the Qt host, one PNG each (<deliverable>-<template id>.png), the
// fields filled with sample values; the overview's sheet pages and account
// selection drawn from the real sheet; the main program's frame with its
// direct menu open (ledgora-frame.png).
#include <cstdio>
#include <filesystem>

#include <ui/qt_host.h>

#include "dialog_pictures.h"
#include "frame_picture.h"
#include "overview_sheet.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ledgora-screens FOLDER\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int failed = 0;
    for (const pictures::DeliverableDialogs& deliverable : pictures::AllDeliverables()) {
        pictures::ForEachDialog(
            deliverable, true, [&](ui::qt::QtHost& host, const layer::DialogResource& resource, HWND dialog) {
                auto path = folder / (deliverable.name + "-" + std::to_string(resource.id) + ".png");
                if (host.SavePicture(dialog, path.string())) {
                    std::printf("%s\n", path.c_str());
                } else {
                    std::fprintf(stderr, "ledgora-screens: cannot write %s\n", path.c_str());
                    ++failed;
                }
            });
    }
    // The overview's pages and account selection as the program shows them,
    // over the bare templates drawn above.
    std::vector<std::string> missing;
    for (const std::string& path : pictures::DrawOverviewSheet(folder, missing))
        std::printf("%s\n", path.c_str());
    for (const std::string& path : missing)
        std::fprintf(stderr, "ledgora-screens: cannot write %s\n", path.c_str());
    failed += static_cast<int>(missing.size());
    // The main program's frame with its direct menu open.
    if (pictures::DrawLedgoraFrame(folder)) {
        std::printf("%s\n", (folder / "ledgora-frame.png").c_str());
    } else {
        std::fprintf(stderr, "ledgora-screens: cannot draw the main frame\n");
        ++failed;
    }
    ui::qt::ShutDownQt();
    return failed ? 1 : 0;
}
