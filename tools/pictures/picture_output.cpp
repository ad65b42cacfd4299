// Each picture's PNG, and what could not be drawn.
#include "picture_output.h"

#include <cstdio>

namespace pictures {

PictureOutput::PictureOutput(std::filesystem::path folder) : folder_(std::move(folder)) {}

void PictureOutput::Take(ui::qt::QtHost& host, HWND window, const std::string& name)
{
    Done(host.SavePicture(window, (folder_ / name).string()), name);
}

void PictureOutput::TakeFrame(ui::qt::QtHost& host, HWND, const std::string& name)
{
    Done(host.SaveFramePicture((folder_ / name).string()), name);
}

void PictureOutput::Done(bool saved, const std::string& name)
{
    if (saved)
        std::printf("%s\n", (folder_ / name).c_str());
    else
        Fail("cannot write " + (folder_ / name).string());
}

void PictureOutput::Fail(const std::string& what)
{
    std::fprintf(stderr, "ledgora-screens: %s\n", what.c_str());
    ++failures_;
}

}  // namespace pictures
