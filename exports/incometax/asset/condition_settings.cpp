// The remembered conditions of the asset schedule: one settings line per
// user and data set, "0/0/kind/path".
#include <string>

#include <linkframework/settings_folder.h>
#include <linkframework/settings_lines.h>
#include <win32/crt.h>
#include <win32/mbcs.h>

#include "condition_entry.h"

namespace incometax::asset {

int ClConditionEntry::LoadEnv(int16_t* kind, char* path, int32_t* first, int32_t* second)
{
    *kind = 0;
    path[0] = '\0';
    CString folder = ComponentSettingsFolder();
    if (folder.IsEmpty()) return 0;
    ClSettingsLines store(folder, settingsFileName);
    CString values;
    if (!store.Load(MakeSettingsKey(userId, firstSelectedNo, dataIdText), values)) return 0;

    // "first/second/kind/path": the path is everything behind the third "/".
    std::string text(values);
    size_t fields[3] = {};
    size_t begin = 0;
    for (size_t& slash : fields) {
        slash = text.find('/', begin);
        if (slash == std::string::npos) return 1;
        begin = slash + 1;
    }
    if (first != nullptr) *first = crt::atoi(text.c_str());
    if (second != nullptr) *second = crt::atoi(text.c_str() + fields[0] + 1);
    *kind = static_cast<int16_t>(crt::atoi(text.c_str() + fields[1] + 1));
    lstrcpynA(path, text.c_str() + fields[2] + 1, 261);
    return 1;
}

int ClConditionEntry::SaveEnv(int16_t kind, const char* path, int32_t first, int32_t second)
{
    CString folder = ComponentSettingsFolder();
    if (folder.IsEmpty()) return 0;
    CString values;
    values.Format("%d/%d/%d/%s", first, second, kind, path != nullptr ? path : rememberedPath_);
    ClSettingsLines store(folder, settingsFileName);
    return store.Save(MakeSettingsKey(userId, firstSelectedNo, dataIdText), values) ? 1 : 0;
}

}  // namespace incometax::asset
