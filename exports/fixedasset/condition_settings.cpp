// The remembered output path of the fixed-asset export: one line per user
// and data set in assetexportbridge.env, "user/number/data id:" and the path.
#include <linkframework/component_row.h>
#include <linkframework/output_path.h>
#include <linkframework/settings_folder.h>
#include <linkframework/settings_lines.h>
#include <win32/mbcs.h>

#include "condition_entry.h"

namespace fixedasset {

// A path is remembered and offered again only whole: one that does not fit
// (a line written by hand) is not offered, since cut it would name another
// file.
int ClConditionEntry::SaveEnv(const char* path)
{
    CString folder = ComponentSettingsFolder();
    if (folder.IsEmpty() || path == nullptr || lstrlenA(path) > kOutputPathLimit) return 0;
    ClSettingsLines store(folder, kAssetExportBridge.settingsFile);
    return store.Save(MakeSettingsKey(userId, firstSelectedNo, dataIdText), path) ? 1 : 0;
}

int ClConditionEntry::LoadEnv(char* path)
{
    CString folder = ComponentSettingsFolder();
    if (folder.IsEmpty()) return 0;
    ClSettingsLines store(folder, kAssetExportBridge.settingsFile);
    CString value;
    if (!store.Load(MakeSettingsKey(userId, firstSelectedNo, dataIdText), value)) return 0;
    if (value.GetLength() > kOutputPathLimit) return 0;
    lstrcpynA(path, value, kOutputPathLimit + 1);
    return 1;
}

}  // namespace fixedasset
