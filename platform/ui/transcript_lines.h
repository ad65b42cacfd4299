// The words of transcript lines: controls and their states, message-box
// kinds and answers, file-dialog flags, the frame's bars and background.
#pragma once

#include <string>
#include <vector>

#include <win32/window_host.h>

namespace ui {

// A window handle as transcripts write it: in decimal.
std::string HandleText(HWND hwnd);

// "static", "edit", "button", "check", "radio", "group", "progress", "list",
// "tooltip", else the class name.
std::string ControlKind(const layer::WindowState& state);

// "64x64" for the picture a window shows (WindowState::image); "missing" or
// "unreadable" when its file is not there or no BMP, and it shows none.
std::string PictureWords(const std::string& image);

// One line per control (list rows on lines of their own below it).
std::vector<std::string> ControlLines(const layer::WindowState& state, bool focused);

// "warning ok", "question yesno setforeground", ...
std::string MessageBoxKind(UINT type);
std::string AnswerName(int answer);
// Whether a message box of `type` has the button `answer`.
bool BoxHasButton(UINT type, int answer);

std::string FileDialogFlags(DWORD flags);

struct ToolButtonState;
struct StatusPaneState;
struct BackgroundState;

// "toolbar 267 270 | 286[disabled] 279[checked]": the buttons in order, a
// separator as "|", a state other than enabled in brackets.
std::string ToolBarLine(const std::vector<ToolButtonState>& buttons);
// "toolbar 279 checked": what changed on one button, one word per change
// (enabled, disabled, checked, unchecked, pressed, released).
std::vector<std::string> ToolButtonChanges(const ToolButtonState& before, const ToolButtonState& now);
// "status pane 0 "準備完了" width 0 stretch noborders": a pane (its id
// when it has one, e.g. "id 59143"), the text in UTF-8.
std::string PaneLine(int index, const StatusPaneState& pane);
// "frame background white", "... image "Z:\bg.bmp" tiled 12 at 0,0 size
// 96x96", "... centred at 592,352 size 96x96", "... nothing".
std::string BackgroundLine(const BackgroundState& paint);

}  // namespace ui
