// ClFileMgr: the application folders by number, in the Windows form the
// system's code works with.
#pragma once

#include <cstdint>

// Folders ("data" = the data folder, "prog" = the program's own folder):
//   0   default output folder of the link components: LEDGORA_OUTPUT (a Linux
//       path, or a Windows path with a drive letter or "\\"), empty when unset
//   1   settings of the link components (*.env): data/app/1/
//   2   work and log folder: data/app/2/
//   4   program support files: prog/support/
//   5   support tool: prog/support-tool/
//   6, 12, 13, 14   work folders: data/app/<n>/
//   9   splash bitmaps: prog/bitmaps/
//   10  management database: data/
//   11  initial databases: prog/initdb/
// Any other number has no folder (empty text). A folder text ends in "\";
// asking never creates the folder (callers do).
// Files (GetAppFilePath; the flag is accepted and changes nothing):
//   0   environment file, folder 13 + "LgrEnv.ini"
//   9   print-form settings, folder 13 + "LgrPrint.ini"
//   12-15  versioned environment files, folder 13 + "LgrUser.ini",
//       "LgrTask.ini", "LgrMenu.ini", "LgrLook.ini"
//   17  registration file of database type 1, folder 10 + "LgrRegist.ini"
//   18  print database, folder 6 + "LgrPrnDB.mdb"
//   22  the cloud data bank's support file, folder 4 + "Cloudkeep.ini"
//   23  the cloud data-bank component's settings, folder 13 + "Cloudkeep.dat"
//   25  upgrade record of the installer, folder 13 + "UpgradeInfo.ini"
//   26  online-update settings, a pattern with "%s" for a version symbol:
//       the common application-data folder + "\Zamuro\OnlineUpdate_%s.ini"
//   40  the cloud login's member codes and names, folder 13 + "ILgrLogin.ini"
// The templates of 0, 9, 12-15 and 17 have the same names in folder 4.
// Any other number has no file (empty text).
// Calls: every operation is static, and a text stays valid for the whole
// process, so a caller may keep it after the manager is released (Inst()
// after Release() makes a new manager).
class ClFileMgr {
public:
    static ClFileMgr* Inst();
    static void Release();

    static const char* GetAppFolderPath(int32_t folder);
    static const char* GetAppFilePath(int32_t file, int32_t flag);

private:
    ClFileMgr() = default;
};
