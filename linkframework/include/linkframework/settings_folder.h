// The folder of the link components' settings files (application folder 1).
#pragma once

#include <mfc/cstring.h>

// What becomes of a settings folder that is missing: a save makes it; a
// load, which must leave the disk as it found it, only names it.
enum class MissingFolder { Made, LeftMissing };

// The folder, ending in a backslash; empty when there is none, or when it
// is missing and cannot be made.
CString ComponentSettingsFolder(MissingFolder missing = MissingFolder::Made);
