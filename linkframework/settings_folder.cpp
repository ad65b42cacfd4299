// The settings folder of the link components.
#include <linkframework/settings_folder.h>

#include <datahelpers/path_helpers.h>
#include <folderwarden/file_mgr.h>

// LeftMissing returns the folder whether or not it exists. Otherwise a missing folder is created,
// and failing that an empty string is returned.
CString ComponentSettingsFolder(MissingFolder missing)
{
    CString folder = ClFileMgr::GetAppFolderPath(1);
    if (folder.IsEmpty() || missing == MissingFolder::LeftMissing) return folder;
    if (!PathIsDirectoryA(folder) && !CreateFolderPath(folder)) return CString();
    return folder;
}
