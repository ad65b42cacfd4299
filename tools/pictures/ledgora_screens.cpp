// ledgora-screens FOLDER: every dialog of every deliverable
// drawn offscreen by the Qt host, one PNG each (<deliverable>-<template
// id>.png), the fields filled with sample values; the overview's sheet pages
// and account selection drawn from the real sheet; the main program's frame
// with its direct menu open (ledgora-frame.png) and its own dialogs as its
// classes fill them.
#include <cstdio>
#include <filesystem>

#include <ui/qt_host.h>

#include "dialog_pictures.h"
#include "frame_picture.h"
#include "overview_sheet.h"
#include "picture_output.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ledgora-screens FOLDER\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    pictures::PictureOutput output(folder);
    for (const pictures::DeliverableDialogs& deliverable : pictures::AllDeliverables()) {
        if (!deliverable.drawnFromTemplates) continue;
        pictures::ForEachDialog(
            deliverable, true, [&](ui::qt::QtHost& host, const layer::DialogResource& resource, HWND dialog) {
                output.Take(host, dialog, deliverable.name + "-" + std::to_string(resource.id) + ".png");
            });
    }
    // The overview's pages and account selection as the program shows them,
    // over the bare templates drawn above.
    pictures::DrawOverviewSheet(output);
    // The main program's frame with its direct menu open, and its dialogs.
    pictures::DrawLedgora(output);
    ui::qt::ShutDownQt();
    return output.Failures() ? 1 : 0;
}
