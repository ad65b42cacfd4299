// The remembered conditions of consumptiontaxbridge: one settings line per
// user and data set, "road/start/end/sales/purchase/2割特例/path".
#include <linkframework/settings_lines.h>

#include "condition_entry.h"

namespace consumptiontax {

// Stores six numbers in the order LoadEnv reads them back: road, start month, end month, sales,
// purchase, 2割特例. A null path falls back to savedPath. Each choice passes through a byte, so only
// 0 to 255 are stored unchanged; for example, purchase 2 stays 2.
int ClConditionEntry::SaveEnv(int16_t startMonth, int16_t endMonth, const char* path, int32_t savedRoad,
                              int32_t twenty, int32_t sales, int32_t purchase)
{
    // The three choices are kept as a byte each.
    const int32_t numbers[] = {savedRoad,
                               startMonth,
                               endMonth,
                               static_cast<uint8_t>(sales),
                               static_cast<uint8_t>(purchase),
                               static_cast<uint8_t>(twenty)};
    return SaveRememberedConditions(given.key, numbers, path != nullptr ? path : savedPath);
}

int ClConditionEntry::LoadEnv(int16_t* startMonth, int16_t* endMonth, char* path, int32_t* savedRoad,
                              int32_t* twenty, int32_t* sales, int32_t* purchase)
{
    int32_t numbers[6] = {};
    // On failure none of the six outputs is written. Otherwise index 0 is the road, 1 and 2 are
    // the months, 3 and 4 are the sales and purchase methods, and 5 is 2割特例, mirroring SaveEnv.
    if (!LoadRememberedConditions(given.key, numbers, 6, path)) return 0;
    *savedRoad = numbers[0];
    *startMonth = static_cast<int16_t>(numbers[1]);
    *endMonth = static_cast<int16_t>(numbers[2]);
    *sales = numbers[3];
    *purchase = numbers[4];
    *twenty = numbers[5];
    return 1;
}

}  // namespace consumptiontax
