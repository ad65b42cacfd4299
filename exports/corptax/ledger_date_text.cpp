// Era texts of posting dates. Ledger lines come in date order, so the text of
// the previous line's date is kept.
#include "ledger_date_text.h"

#include <win32/format.h>

#include "account_items.h"
#include "core_objects.h"

namespace corptax {

const std::string& LedgerDateText::Format(int32_t date)
{
    if (date == lastDate_ && date != 0) return lastText_;
    LoadEras();
    lastDate_ = date;
    lastText_.clear();
    StGENGOINFO era{};
    int32_t eraYear = 0;
    if (FindEra(date, &era, &eraYear) == 0) {
        int32_t month = (date % 10000) / 100;
        int32_t day = date % 100;
        std::string name(FieldText(era.name));
        lastText_ =
            layer::FormatToString("%s%ld年%ld月%ld日", name.c_str(), eraYear, month, day).value_or("");
    }
    return lastText_;
}

void LedgerDateText::LoadEras()
{
    if (loaded_) return;
    loaded_ = true;
    ClSetGengo* eras = core::EraSet();
    if (eras == nullptr) return;
    uint32_t cursor = 0;
    if (eras->GetCursor(&cursor) != 0) return;
    if (eras->Ready(cursor) == 0) {
        StGENGOINFO record{};
        while (eras->Walk(&record, cursor) == 0) {
            eras_.push_back(record);
            record = StGENGOINFO{};
        }
    }
    eras->ReleaseCursor(cursor);
}

// The era of a date is the last one whose first day is on or before it; a
// date before the first era or beyond the calendar has none.
int32_t LedgerDateText::FindEra(int32_t date, StGENGOINFO* era, int32_t* eraYear) const
{
    if (eras_.empty() || date > 99991231 || date < eras_.front().firstDay) return -1;
    const StGENGOINFO* found = &eras_.front();
    for (const StGENGOINFO& record : eras_) {
        if (date < record.firstDay) break;
        found = &record;
    }
    *era = *found;
    *eraYear = date / 10000 - found->firstDay / 10000 + 1;
    return 0;
}

}  // namespace corptax
