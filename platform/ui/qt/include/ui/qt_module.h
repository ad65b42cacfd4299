// What a program and the Qt host's module agree on: the module's file name
// (beside the program) and the two functions the program looks up in it.
// The module holds no copy of the layer: it uses the program's own (the
// program exports its symbols), so the windows it shows are the program's.
#pragma once

namespace ui {
class DialogHost;
}

namespace ui::qt::module {

// The build names the module so (platform/ui/qt/CMakeLists.txt).
inline constexpr const char* kFileName = "ledgora-qt.so";

// The Qt host for the program's run, null when Qt cannot start here (it says
// why on stderr); made once, kept to the end of the process.
inline constexpr const char* kMakeHost = "ledgora_qt_make_host";
using MakeHost = DialogHost* (*)();

// After the run: the transcript's unused steps written, the windows closed,
// Qt ended.
inline constexpr const char* kCloseHost = "ledgora_qt_close_host";
using CloseHost = void (*)();

}  // namespace ui::qt::module
