// The era set: eras of the management database in ascending first-day order.
#include <ledgerheart/set_classes.h>
#include <ledgerheart/store/era_table.h>

#include <cstdio>
#include <cstring>

#include "ledgerheart_private.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

int32_t ClSetGengo::LoadRecords(std::vector<std::string>& records)
{
    try {
        // Each row becomes the raw bytes of one zero-filled StGENGOINFO held in a string, so
        // padding and unused name bytes are always zero. Because rows come in ascending first_day
        // order, later records always start on the same day or later.
        auto management = ManagementStore();
        for (const auto& row :
             layer::store::Select(*management, layer::store::EraTable(), "ORDER BY first_day")) {
            StGENGOINFO record;
            std::memset(&record, 0, sizeof record);
            record.eraNo = static_cast<int32_t>(row.eraNo);
            record.firstDay = static_cast<int32_t>(row.firstDay);
            CopyText(record.name, sizeof record.name, row.name, 6);
            CopyText(record.abbrev, sizeof record.abbrev, row.abbreviation, 8);
            // On any store exception the records already appended stay in the vector, and the
            // failure code is returned.
            records.emplace_back(reinterpret_cast<const char*>(&record), sizeof record);
        }
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

int32_t ClSetGengo::Walk(StGENGOINFO* record, uint32_t cursor)
{
    // The era records are all loaded by LoadRecords, so there is nothing to re-read here.
    return WalkInto(record, sizeof *record, cursor);
}

int32_t ClSetGengo::Refresh()
{
    return kOk;
}

int32_t ClSetGengo::GetGengo(int32_t kind, StGENGODATEINFO* record)
{
    // Only kind 3 is served; any other kind, or a null record, is rejected before the store is
    // touched.
    if (kind != 3 || record == nullptr) return kBadArgument;
    std::vector<std::string> records;
    if (int32_t result = LoadRecords(records); result != kOk) return result;
    // The text is cleared first, so a date before every era returns kOk with empty text.
    std::memset(record->text, 0, sizeof record->text);
    const StGENGOINFO* era = nullptr;
    for (const auto& bytes : records) {
        auto candidate = reinterpret_cast<const StGENGOINFO*>(bytes.data());
        // The records ascend by first day, so the last one whose first day is on or before the
        // date wins. Dates are compared as yyyymmdd integers.
        if (candidate->firstDay <= record->date) era = candidate;
    }
    if (era == nullptr) return kOk;
    int32_t date = record->date;
    // For an era starting 20190501 and date 20200315, the year is 2020 - 2019 + 1 = 2, the month
    // is 3 and the day is 15.
    std::snprintf(record->text, sizeof record->text, "%s%d年%d月%d日", era->name,
                  date / 10000 - era->firstDay / 10000 + 1, date / 100 % 100, date % 100);
    return kOk;
}
