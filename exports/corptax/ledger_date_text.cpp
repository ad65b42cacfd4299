// Era texts of posting dates, each date's text made once by the shared data
// helper.
#include "ledger_date_text.h"

#include <datahelpers/cmn_proc_hpr.h>
#include <linkframework/record_text.h>

namespace corptax {

const LedgerDateText::Field& LedgerDateText::Format(int32_t date)
{
    if (last_ != nullptr && lastDate_ == date) return *last_;
    auto [entry, added] = texts_.try_emplace(date);
    if (added) {
        CString text = ClCmnProcHpr().FormatDate(date, 0, 0);
        entry->second.fill('\0');
        CopyName(entry->second.data(),
                 std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())),
                 entry->second.size() - 1);
    }
    lastDate_ = date;
    last_ = &entry->second;
    return entry->second;
}

}  // namespace corptax
