// The remembered conditions of incometaxbridge: one settings line per user
// and data set, "0/0/kind/path".
#include <linkframework/settings_lines.h>

#include "condition_entry.h"

namespace incometax::statement {

int ClConditionEntry::SaveEnv(int32_t first, int32_t second, int16_t kind, const char* path)
{
    const int32_t numbers[] = {first, second, kind};
    return SaveRememberedConditions(given.key, numbers, path != nullptr ? path : savedPath);
}

int ClConditionEntry::LoadEnv(int16_t* kind, char* path)
{
    int32_t numbers[3] = {};
    if (!LoadRememberedConditions(given.key, numbers, 3, path)) return 0;
    *kind = static_cast<int16_t>(numbers[2]);
    return 1;
}

}  // namespace incometax::statement
