// Copies into the main program's shared folders, with the access grant.
#pragma once

#include <win32/types.h>

// CopyFileA; when it succeeds the grant is applied to the target
// (GrantAccess, <datahelpers/path_helpers.h>) and 1 is answered whatever
// the grant does; 0 when the copy failed.
int CopyFileWithGrant(const char* source, const char* target, BOOL failIfExists);
