// The main program drawn as it shows on the demo books: its frame with the
// menu bar, toolbar, status bar and the direct-menu window open in its
// client, and its own dialogs.
#pragma once

#include "picture_output.h"

namespace pictures {

// Draws ledgora-frame.png and the program's dialogs ledgora-2408.png,
// ledgora-103.png and ledgora-101.png.
void DrawLedgora(PictureOutput& output);

}  // namespace pictures
