// The program's paint of a frame's client area, kept per window for the
// host that draws it: the program decides (white, the look's image tiled or
// centred), the host shows what was decided.
#include <map>

#include <ui/dialog_host.h>

namespace ui {
namespace {

std::map<uint32_t, BackgroundState>& Painted()
{
    static auto* painted = new std::map<uint32_t, BackgroundState>();
    return *painted;
}

}  // namespace

void ReportBackground(HWND client, const BackgroundState& paint)
{
    Painted()[client.value] = paint;
    CurrentHost().FrameChanged(FramePart::Background);
}

BackgroundState ReportedBackground(HWND client)
{
    auto found = Painted().find(client.value);
    return found == Painted().end() ? BackgroundState() : found->second;
}

}  // namespace ui
