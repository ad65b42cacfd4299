// The overview's conditions sheet and its account selection drawn as the
// program shows them: the real sheet with its tabs, its own bar of buttons
// and the item captions of the shipped new-format item file, in place of
// the bare page templates.
#pragma once

#include "picture_output.h"

namespace pictures {

// Draws the sheet page by page (statementoverview-130/131/132.png) and the
// account selection of the main page's first item (statementoverview-134.png).
void DrawOverviewSheet(PictureOutput& output);

}  // namespace pictures
