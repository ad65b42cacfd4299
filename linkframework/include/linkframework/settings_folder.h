// The folder of the link components' settings files (application folder 1).
#pragma once

#include <mfc/cstring.h>

// The folder, ending in a backslash, made when it is missing; empty when
// there is none or it cannot be made.
CString ComponentSettingsFolder();
