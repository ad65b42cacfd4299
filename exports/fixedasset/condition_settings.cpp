// The remembered output path of the fixed-asset export: one line per user
// and data set in assetexportbridge.env, "user/number/data id:" and the path.
#include <linkframework/component_row.h>
#include <linkframework/settings_folder.h>
#include <linkframework/settings_lines.h>

#include "condition_entry.h"
#include "sjis_cut.h"

namespace fixedasset {

namespace {

// The path field takes 255 bytes; the caller's buffer 261.
constexpr size_t kSettingsPathLimit = 255;

}  // namespace

int ClConditionEntry::SaveEnv(const char* path)
{
    CString folder = ComponentSettingsFolder();
    if (folder.IsEmpty()) return 0;
    std::string value(CutHead(path != nullptr ? path : "", kSettingsPathLimit));
    ClSettingsLines store(folder, kAssetExportBridge.settingsFile);
    return store.Save(MakeSettingsKey(userId, firstSelectedNo, dataIdText), value.c_str()) ? 1 : 0;
}

int ClConditionEntry::LoadEnv(char* path)
{
    CString folder = ComponentSettingsFolder();
    if (folder.IsEmpty()) return 0;
    ClSettingsLines store(folder, kAssetExportBridge.settingsFile);
    CString value;
    if (!store.Load(MakeSettingsKey(userId, firstSelectedNo, dataIdText), value)) return 0;
    std::string_view cut =
        CutHead(std::string_view(value, static_cast<size_t>(value.GetLength())), kSettingsPathLimit);
    cut.copy(path, cut.size());
    path[cut.size()] = '\0';
    return 1;
}

}  // namespace fixedasset
