// The main program's frame drawn as it shows on the demo books: the menu
// bar, toolbar, status bar and the direct-menu window open in its client.
#pragma once

#include <filesystem>

namespace pictures {

// Draws ledgora-frame.png into `folder`; false when it cannot.
bool DrawLedgoraFrame(const std::filesystem::path& folder);

}  // namespace pictures
