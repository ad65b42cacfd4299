// Where the pictures go: each window drawn to FOLDER/NAME (a PNG) and its
// layout record kept for FOLDER/layout.txt; with records only, no PNG is
// written (the check of the committed pictures needs the records alone). A
// picture drawn again under the same name (the overview's pages over their
// bare templates) replaces the first, in the first one's place.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <ui/qt_host.h>

namespace pictures {

class PictureOutput {
public:
    PictureOutput(std::filesystem::path folder, bool recordsOnly);

    // A dialog or sheet window as NAME.
    void Take(ui::qt::QtHost& host, HWND window, const std::string& name);
    // The main frame (`frame`, its window) as NAME.
    void TakeFrame(ui::qt::QtHost& host, HWND frame, const std::string& name);
    // A picture that could not be made at all, with why.
    void Fail(const std::string& what);

    // Writes layout.txt; false (and a failure) when it cannot.
    bool WriteRecords();
    int Failures() const { return failures_; }

private:
    void Done(bool saved, const std::string& name, HWND window);

    std::filesystem::path folder_;
    bool recordsOnly_;
    std::vector<std::pair<std::string, std::vector<std::string>>> records_;
    int failures_ = 0;
};

}  // namespace pictures
