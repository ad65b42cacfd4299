// The frame's menu bar as a user reads it: the texts without their "&"
// marks and accelerators, and the command a path of such texts names.
#pragma once

#include <string>

#include <win32/menu.h>

namespace ui {

// A menu text as the user sees it: without its "&" marks and without the
// accelerator after a tab.
std::string SeenMenuText(const std::string& text);
// The command a menu path names ("帳簿>仕訳日記帳"), 0 when none.
UINT CommandOfMenuPath(HMENU bar, const std::string& path);

}  // namespace ui
