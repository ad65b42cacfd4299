// The overview's conditions sheet and its account selection drawn as the
// program shows them: the real sheet with its tabs, its own bar of buttons
// and the item captions of the shipped new-format item file, in place of
// the bare page templates.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <ui/qt_host.h>

namespace pictures {

// Draws the sheet page by page (statementoverview-130/131/132.png) and the
// account selection of the main page's first item (statementoverview-134.png)
// into `folder`; the pictures written, a missing one named in `failed`.
std::vector<std::string> DrawOverviewSheet(const std::filesystem::path& folder,
                                           std::vector<std::string>& failed);

}  // namespace pictures
