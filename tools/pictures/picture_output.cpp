// Each picture's PNG and layout record, and the record file.
#include "picture_output.h"

#include <cstdio>
#include <fstream>

#include "layout_record.h"

namespace pictures {

PictureOutput::PictureOutput(std::filesystem::path folder, bool recordsOnly)
    : folder_(std::move(folder)), recordsOnly_(recordsOnly)
{
}

void PictureOutput::Take(ui::qt::QtHost& host, HWND window, const std::string& name)
{
    // With records only the save is skipped and counted as done, so the layout record is still
    // kept.
    Done(recordsOnly_ || host.SavePicture(window, (folder_ / name).string()), name, window);
}

void PictureOutput::TakeFrame(ui::qt::QtHost& host, HWND frame, const std::string& name)
{
    // The host saves the frame picture without the handle; `frame` only feeds the layout record.
    Done(recordsOnly_ || host.SaveFramePicture((folder_ / name).string()), name, frame);
}

void PictureOutput::Done(bool saved, const std::string& name, HWND window)
{
    // A failed save counts one failure and keeps no record, so an earlier record of the same name
    // stays as it was.
    if (!saved) {
        Fail("cannot write " + (folder_ / name).string());
        return;
    }
    if (!recordsOnly_) std::printf("%s\n", (folder_ / name).c_str());
    std::vector<std::string> record = LayoutRecord(name, window);
    // A name drawn again, such as statementoverview-130.png from the bare template and then from
    // the sheet, gets the new lines in the first one's slot, so layout.txt keeps the first
    // drawing's order.
    for (auto& [drawn, lines] : records_)
        if (drawn == name) {
            lines = std::move(record);
            return;
        }
    records_.emplace_back(name, std::move(record));
}

void PictureOutput::Fail(const std::string& what)
{
    std::fprintf(stderr, "ledgora-screens: %s\n", what.c_str());
    ++failures_;
}

bool PictureOutput::WriteRecords()
{
    const std::filesystem::path path = folder_ / kLayoutFile;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& [name, lines] : records_)
        for (const std::string& line : lines) out << line << '\n';
    out.close();
    // Checked after close so that an error while flushing also counts as a failure.
    if (!out) {
        Fail("cannot write " + path.string());
        return false;
    }
    if (!recordsOnly_) std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace pictures
