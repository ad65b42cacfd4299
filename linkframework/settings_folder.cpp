// The settings folder of the link components.
#include <linkframework/settings_folder.h>

#include <datahelpers/path_helpers.h>
#include <folderwarden/file_mgr.h>

CString ComponentSettingsFolder()
{
    CString folder = ClFileMgr::GetAppFolderPath(1);
    if (folder.IsEmpty()) return folder;
    if (!PathIsDirectoryA(folder) && !CreateFolderPath(folder)) return CString();
    return folder;
}
