// The words of transcript lines: controls and their states, message-box
// kinds and answers, file-dialog flags.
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

// One line per control (list rows on lines of their own below it).
std::vector<std::string> ControlLines(const layer::WindowState& state, bool focused);

// "warning ok", "question yesno setforeground", ...
std::string MessageBoxKind(UINT type);
std::string AnswerName(int answer);
// Whether a message box of `type` has the button `answer`.
bool BoxHasButton(UINT type, int answer);

std::string FileDialogFlags(DWORD flags);

}  // namespace ui
