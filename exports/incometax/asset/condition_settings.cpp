// The remembered conditions of the asset schedule: one settings line per
// user and data set, "first/second/kind/path".
#include <linkframework/settings_lines.h>

#include "condition_entry.h"

namespace incometax::asset {

int ClConditionEntry::LoadEnv(int16_t* kind, char* path, int32_t* first, int32_t* second)
{
    // Without a line the dialog offers no remembered kind or path.
    *kind = 0;
    path[0] = '\0';
    int32_t numbers[3] = {};
    if (!LoadRememberedConditions(given.key, numbers, 3, path)) return 0;
    if (first != nullptr) *first = numbers[0];
    if (second != nullptr) *second = numbers[1];
    *kind = static_cast<int16_t>(numbers[2]);
    return 1;
}

int ClConditionEntry::SaveEnv(int16_t kind, const char* path, int32_t first, int32_t second)
{
    const int32_t numbers[] = {first, second, kind};
    return SaveRememberedConditions(given.key, numbers, path != nullptr ? path : rememberedPath_);
}

}  // namespace incometax::asset
