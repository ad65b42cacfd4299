// The remembered conditions of statementdetailbridge: one settings line per
// user and data set, "tax flag/end month/path".
#include <linkframework/settings_lines.h>

#include "condition_entry.h"

namespace statements::detail {

int ClConditionEntry::SaveEnv(int16_t tax, int16_t endMonth, const char* path)
{
    const int32_t numbers[] = {tax, endMonth};
    return SaveRememberedConditions(given.key, numbers, path != nullptr ? path : savedPath);
}

int ClConditionEntry::LoadEnv(int16_t* tax, int16_t* endMonth, char* path)
{
    int32_t numbers[2] = {};
    if (!LoadRememberedConditions(given.key, numbers, 2, path)) return 0;
    *tax = static_cast<int16_t>(numbers[0]);
    *endMonth = static_cast<int16_t>(numbers[1]);
    return 1;
}

}  // namespace statements::detail
