// The main program's string and dialog tables, for the tools that check and
// draw every deliverable's dialog templates.
#pragma once

#include <span>

#include <mfc/resources.h>

namespace mainprogram {

std::span<const layer::StringResource> StringTable();
std::span<const layer::DialogResource> DialogTable();

}  // namespace mainprogram
