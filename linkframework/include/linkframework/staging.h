// Files replaced whole: a new version is written to a temporary file beside
// the target and renamed over it in one step, so a failure at any point
// leaves the previous file as it was.
#pragma once

#include <string>

// A path in the target's folder that no file holds yet ("~0.tmp", "~1.tmp",
// ...); empty when none can be found.
std::string TemporaryPathBeside(const char* target);

// Renames `temporary` over `target` (replacing it); on failure removes
// `temporary`. TRUE when the target now holds the new file.
int ReplaceWithTemporary(const char* temporary, const char* target);
