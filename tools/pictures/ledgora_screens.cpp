// ledgora-screens [--records-only] FOLDER: every dialog of every deliverable
// drawn offscreen by the Qt host, one PNG each (<deliverable>-<template
// id>.png), the fields filled with sample values; the overview's sheet pages
// and account selection drawn from the real sheet; the main program's frame
// with its direct menu open (ledgora-frame.png) and its own dialogs as its
// classes fill them. FOLDER/layout.txt records what each picture shows;
// with --records-only it is the only file written.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <ui/qt_host.h>

#include "dialog_pictures.h"
#include "frame_picture.h"
#include "overview_sheet.h"
#include "picture_output.h"

int main(int argc, char** argv)
{
    const bool recordsOnly = argc == 3 && std::strcmp(argv[1], "--records-only") == 0;
    if (argc != 2 && !recordsOnly) {
        std::fprintf(stderr, "usage: ledgora-screens [--records-only] FOLDER\n");
        return 2;
    }
    std::filesystem::path folder = argv[argc - 1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    pictures::PictureOutput output(folder, recordsOnly);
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
    output.WriteRecords();
    ui::qt::ShutDownQt();
    return output.Failures() ? 1 : 0;
}
