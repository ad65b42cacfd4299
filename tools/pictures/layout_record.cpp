// A window and what lies inside it, as the transcript names them, with the
// place and size of each.
#include "layout_record.h"

#include <win32/mbcs.h>

#include "platform/ui/text_marks.h"
#include "platform/ui/transcript_lines.h"

namespace pictures {
namespace {

std::string Place(const RECT& rect)
{
    return " at " + std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

void Walk(HWND window, const std::string& indent, std::vector<std::string>& out)
{
    for (HWND child : layer::ChildWindows(window)) {
        auto state = layer::GetWindowState(child);
        if (!state) continue;
        std::vector<std::string> lines = ui::ControlLines(*state, false);
        lines[0] += Place(state->rect);
        if (state->columns.size() > 0) {
            std::string columns = "  columns";
            for (const layer::ListColumn& column : state->columns)
                columns += " " + ui::Quote(column.heading) + " " + std::to_string(column.width);
            lines.insert(lines.begin() + 1, columns);
        }
        for (const std::string& line : lines) out.push_back(indent + line);
        Walk(child, indent + "  ", out);
    }
}

}  // namespace

std::vector<std::string> LayoutRecord(const std::string& name, HWND window)
{
    std::vector<std::string> out{"== " + name};
    auto state = layer::GetWindowState(window);
    if (!state) return out;
    out.push_back("window " + ui::Quote(state->text) + Place(state->rect) +
                  (state->visible ? "" : " hidden"));
    // A window's own picture (the splash's) by its file name alone: where
    // the build put it differs from machine to machine.
    if (!state->image.empty()) {
        const char* slash = _mbsrchr(state->image.c_str(), '\\');
        std::string name = slash ? slash + 1 : state->image;
        out.push_back("  picture " + ui::Quote(name) + " " + ui::PictureWords(state->image));
    }
    Walk(window, "  ", out);
    return out;
}

}  // namespace pictures
