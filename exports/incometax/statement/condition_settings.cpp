// The remembered conditions of incometaxbridge: one settings line per user
// and data set, "0/0/kind/path".
#include <cstring>
#include <string>

#include <linkframework/record_text.h>
#include <linkframework/settings_folder.h>
#include <linkframework/settings_lines.h>

#include "condition_entry.h"

namespace incometax::statement {

int ClConditionEntry::SaveEnv(int32_t first, int32_t second, int16_t kind, const char* path)
{
    CString folder = ComponentSettingsFolder();
    if (folder.IsEmpty()) return 0;
    CString values;
    values.Format("%d/%d/%d/%s", first, second, kind, path != nullptr ? path : savedPath);
    ClSettingsLines store(folder, settingsFileName);
    return store.Save(MakeSettingsKey(userId, firstSelectedNo, dataIdText), values) ? 1 : 0;
}

int ClConditionEntry::LoadEnv(int16_t* kind, char* path)
{
    CString folder = ComponentSettingsFolder();
    if (folder.IsEmpty()) return 0;
    ClSettingsLines store(folder, settingsFileName);
    CString values;
    if (!store.Load(MakeSettingsKey(userId, firstSelectedNo, dataIdText), values)) return 0;
    // The path is what follows the last "/", the kind the digit before it.
    // A line without a "/", or with nothing before it, is no line.
    std::string text(values);
    size_t slash = text.rfind('/');
    if (slash == std::string::npos || slash == 0) return 0;
    char digit = text[slash - 1];
    *kind = static_cast<int16_t>(digit >= '0' && digit <= '9' ? digit - '0' : 0);
    std::string rest = text.substr(slash + 1);
    // At most 260 bytes of the path, never half a character.
    std::memset(path, 0, 261);
    CopyName(path, rest, 260);
    return 1;
}

}  // namespace incometax::statement
