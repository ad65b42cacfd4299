// The remembered conditions of statementdetailbridge: one settings line per
// user and data set, "tax flag/end month/path".
#include <string>

#include <linkframework/component_row.h>
#include <linkframework/report_frame.h>
#include <linkframework/settings_folder.h>
#include <linkframework/settings_lines.h>
#include <win32/crt.h>

#include "condition_entry.h"

namespace statements::detail {

int ClConditionEntry::SaveEnv(int16_t tax, int16_t endMonth, const char* path)
{
    CString folder = ComponentSettingsFolder();
    if (folder.IsEmpty()) return 0;
    CString values;
    values.Format("%d/%d/%s", tax, endMonth, path != nullptr ? path : savedPath);
    ClSettingsLines store(folder, kStatementDetailBridge.settingsFile);
    return store.Save(MakeSettingsKey(userId, firstSelectedNo, dataIdText), values) ? 1 : 0;
}

int ClConditionEntry::LoadEnv(int16_t* tax, int16_t* endMonth, char* path)
{
    CString folder = ComponentSettingsFolder();
    if (folder.IsEmpty()) return 0;
    ClSettingsLines store(folder, kStatementDetailBridge.settingsFile);
    CString values;
    if (!store.Load(MakeSettingsKey(userId, firstSelectedNo, dataIdText), values)) return 0;

    // The tax flag before the first "/", the end month up to the last, the
    // path behind it. A line without both "/" is not taken: the defaults
    // stand.
    const std::string text(values);
    const size_t first = text.find('/');
    const size_t last = text.rfind('/');
    if (first == std::string::npos || last == first) return 0;
    *tax = static_cast<int16_t>(crt::atoi(text.substr(0, first).c_str()));
    *endMonth = static_cast<int16_t>(crt::atoi(text.substr(first + 1, last - first - 1).c_str()));
    const std::string remembered = CutOnCharacter(text.c_str() + last + 1, 260);
    remembered.copy(path, remembered.size());
    path[remembered.size()] = '\0';
    return 1;
}

}  // namespace statements::detail
