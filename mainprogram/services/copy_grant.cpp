// Copies with the access grant.
#include <services/copy_grant.h>

#include <datahelpers/path_helpers.h>
#include <win32/file.h>

// The grant runs only after a successful copy, and its outcome never changes the answer 1.
int CopyFileWithGrant(const char* source, const char* target, BOOL failIfExists)
{
    if (!CopyFileA(source, target, failIfExists)) return 0;
    GrantAccess(target);
    return 1;
}
