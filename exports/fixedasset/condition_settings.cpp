// The remembered output path of the fixed-asset export: one line per user
// and data set in assetexportbridge.env, "user/number/data id:" and the path,
// a line of no numbers.
#include <linkframework/component_row.h>
#include <linkframework/settings_lines.h>

#include "condition_entry.h"

namespace fixedasset {

int ClConditionEntry::SaveEnv(const char* path)
{
    return SaveRememberedConditions({kAssetExportBridge.settingsFile, userId, firstSelectedNo, dataIdText},
                                    {}, path);
}

int ClConditionEntry::LoadEnv(char* path)
{
    return LoadRememberedConditions({kAssetExportBridge.settingsFile, userId, firstSelectedNo, dataIdText},
                                    {}, 0, path);
}

}  // namespace fixedasset
