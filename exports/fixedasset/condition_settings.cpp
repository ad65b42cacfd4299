// The remembered output path of the fixed-asset export: one line per user
// and data set in the component's settings file, "user/number/data id:" and
// the path, a line of no numbers.
#include <linkframework/settings_lines.h>

#include "condition_entry.h"

namespace fixedasset {

int ClConditionEntry::SaveEnv(const char* path)
{
    return SaveRememberedConditions(given.key, {}, path);
}

int ClConditionEntry::LoadEnv(char* path)
{
    return LoadRememberedConditions(given.key, {}, 0, path);
}

}  // namespace fixedasset
