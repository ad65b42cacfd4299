// The remembered conditions of consumptiontaxbridge: one settings line per
// user and data set, "road/start/end/sales/purchase/2割特例/path".
#include <string>

#include <linkframework/settings_folder.h>
#include <linkframework/settings_lines.h>
#include <win32/crt.h>
#include <win32/mbcs.h>

#include "condition_entry.h"

namespace consumptiontax {

namespace {

constexpr char kSettingsFile[] = "consumptiontaxbridge.env";
constexpr int kValueFields = 6;

}  // namespace

int ClConditionEntry::SaveEnv(int16_t startMonth, int16_t endMonth, const char* path, int32_t savedRoad,
                              int32_t twenty, int32_t sales, int32_t purchase)
{
    CString folder = ComponentSettingsFolder();
    if (folder.IsEmpty()) return 0;
    CString values;
    values.Format("%ld/%d/%d/%d/%d/%d/%s", savedRoad, startMonth, endMonth, static_cast<uint8_t>(sales),
                  static_cast<uint8_t>(purchase), static_cast<uint8_t>(twenty),
                  path != nullptr ? path : savedPath);
    ClSettingsLines store(folder, kSettingsFile);
    return store.Save(MakeSettingsKey(userId, firstSelectedNo, dataIdText), values) ? 1 : 0;
}

int ClConditionEntry::LoadEnv(int16_t* startMonth, int16_t* endMonth, char* path, int32_t* savedRoad,
                              int32_t* twenty, int32_t* sales, int32_t* purchase)
{
    CString folder = ComponentSettingsFolder();
    if (folder.IsEmpty()) return 0;
    ClSettingsLines store(folder, kSettingsFile);
    CString values;
    if (!store.Load(MakeSettingsKey(userId, firstSelectedNo, dataIdText), values)) return 0;

    // Six numbers, then the path behind the sixth "/". A line with fewer
    // fields is not taken: the defaults stand.
    std::string text(values);
    int numbers[kValueFields] = {};
    size_t begin = 0;
    for (int field = 0; field < kValueFields; ++field) {
        size_t slash = text.find('/', begin);
        if (slash == std::string::npos) return 0;
        numbers[field] = crt::atoi(text.substr(begin, slash - begin).c_str());
        begin = slash + 1;
    }
    *savedRoad = numbers[0];
    *startMonth = static_cast<int16_t>(numbers[1]);
    *endMonth = static_cast<int16_t>(numbers[2]);
    *sales = numbers[3];
    *purchase = numbers[4];
    *twenty = numbers[5];
    lstrcpynA(path, text.c_str() + begin, 261);
    return 1;
}

}  // namespace consumptiontax
