// The words of the frame's transcript lines: the toolbar, the status bar's
// panes and the background behind the task windows.
#include <ui/dialog_host.h>

#include "text_marks.h"
#include "transcript_lines.h"

namespace ui {
namespace {

// Pane styles the line names (the status bar's SBPS_* bits).
constexpr std::pair<UINT, const char*> kPaneStyles[] = {
    {0x08000000, "stretch"},
    {0x0100, "noborders"},
    {0x0200, "popout"},
    {0x04000000, "disabled"},
};

// Writes "x,y" with no space, for example "592,352".
std::string Point(LONG x, LONG y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

}  // namespace

// An id of 0 is a separator and writes "|". The states are joined by commas in the order disabled,
// checked, pressed, so a disabled and checked button 279 writes "279[disabled,checked]".
std::string ToolBarLine(const std::vector<ToolButtonState>& buttons)
{
    std::string line = "toolbar";
    for (const ToolButtonState& button : buttons) {
        if (button.id == 0) {
            line += " |";
            continue;
        }
        line += ' ';
        line += std::to_string(button.id);
        std::string states;
        if (!button.enabled) states += "disabled";
        if (button.checked) states += std::string(states.empty() ? "" : ",") + "checked";
        if (button.pressed) states += std::string(states.empty() ? "" : ",") + "pressed";
        if (!states.empty()) line += "[" + states + "]";
    }
    return line;
}

// Gives one line per field that differs, in the order enabled, checked, pressed. Identical states
// give an empty vector. The id comes from `now`.
std::vector<std::string> ToolButtonChanges(const ToolButtonState& before, const ToolButtonState& now)
{
    std::vector<std::string> changes;
    const std::string head = "toolbar " + std::to_string(now.id) + " ";
    if (before.enabled != now.enabled) changes.push_back(head + (now.enabled ? "enabled" : "disabled"));
    if (before.checked != now.checked) changes.push_back(head + (now.checked ? "checked" : "unchecked"));
    if (before.pressed != now.pressed) changes.push_back(head + (now.pressed ? "pressed" : "released"));
    return changes;
}

// The id is left out when it is 0. Style words follow kPaneStyles order, so a style of 0x08000100
// ends the line with " stretch noborders".
std::string PaneLine(int index, const StatusPaneState& pane)
{
    std::string line = "status pane " + std::to_string(index);
    if (pane.id != 0) line += " id " + std::to_string(pane.id);
    line += " " + Quote(pane.text) + " width " + std::to_string(pane.width);
    for (const auto& [bit, word] : kPaneStyles)
        if (pane.style & bit) line += std::string(" ") + word;
    return line;
}

// Only the image kind falls out of the switch. Its placement comes from the first rectangle in
// `at`: position 0 writes "tiled" with the rectangle count, and any other value writes "centred".
// A first rectangle of {592,352,688,448} gives "at 592,352 size 96x96".
std::string BackgroundLine(const BackgroundState& paint)
{
    switch (paint.kind) {
        case BackgroundState::Kind::Nothing:
            return "frame background nothing";
        case BackgroundState::Kind::White:
            return "frame background white";
        case BackgroundState::Kind::Image:
            break;
    }
    std::string line = "frame background image " + Quote(paint.image);
    // With no rectangles the line names the image and stops there.
    if (paint.at.empty()) return line;
    const RECT& first = paint.at.front();
    line += paint.position == 0 ? " tiled " + std::to_string(paint.at.size()) : std::string(" centred");
    return line + " at " + Point(first.left, first.top) + " size " +
           std::to_string(first.right - first.left) + "x" + std::to_string(first.bottom - first.top);
}

}  // namespace ui
