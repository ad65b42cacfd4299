// Where the pictures go: each window drawn to FOLDER/NAME, a PNG.
#pragma once

#include <filesystem>
#include <string>

#include <ui/qt_host.h>

namespace pictures {

class PictureOutput {
public:
    explicit PictureOutput(std::filesystem::path folder);

    // A dialog or sheet window as NAME.
    void Take(ui::qt::QtHost& host, HWND window, const std::string& name);
    // The main frame (`frame`, its window) as NAME.
    void TakeFrame(ui::qt::QtHost& host, HWND frame, const std::string& name);
    // A picture that could not be made at all, with why.
    void Fail(const std::string& what);

    int Failures() const { return failures_; }

private:
    void Done(bool saved, const std::string& name);

    std::filesystem::path folder_;
    int failures_ = 0;
};

}  // namespace pictures
