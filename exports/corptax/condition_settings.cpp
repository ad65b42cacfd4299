// The remembered conditions of the corporation-tax programs: one settings
// line per user and data set, "start/end/statement type/ledger flag/path".
#include <linkframework/settings_lines.h>

#include "condition_entry.h"

namespace corptax {

int ClConditionEntry::SaveEnv(int16_t startMonth, int16_t endMonth, int16_t statementType, int32_t ledgerFlag,
                              const char* path)
{
    const int32_t numbers[] = {startMonth, endMonth, statementType, ledgerFlag};
    return SaveRememberedConditions(given.key, numbers, path != nullptr ? path : savedPath);
}

int ClConditionEntry::LoadEnv(int16_t* startMonth, int16_t* endMonth, int16_t* statementType,
                              int32_t* ledgerFlag, char* path)
{
    // "S/E/T/L/path", or the older "S/E/T/path" whose ledger flag is 1.
    int32_t numbers[] = {0, 0, 0, 1};
    if (!LoadRememberedConditions(given.key, numbers, 3, path)) return 0;
    *startMonth = static_cast<int16_t>(numbers[0]);
    *endMonth = static_cast<int16_t>(numbers[1]);
    *statementType = static_cast<int16_t>(numbers[2]);
    *ledgerFlag = numbers[3];
    return 1;
}

}  // namespace corptax
