// Era texts of posting dates, each date's text made once by the shared data
// helper over the era table read once.
#include "ledger_date_text.h"

#include <datahelpers/cmn_proc_hpr.h>
#include <linkframework/record_text.h>

namespace corptax {

const LedgerDateText::Field* LedgerDateText::Format(int32_t date)
{
    if (last_ != nullptr && lastDate_ == date) return last_;
    auto found = texts_.find(date);
    if (found == texts_.end()) {
        if (!eras_) {
            // A read of the table per date would cost each date a read of the books.
            std::vector<StGENGOINFO> eras;
            int32_t loaded = -1;
            if (RecordsReadFailure([&] { loaded = ClCmnProcHpr().LoadEras(&eras); }) || loaded != 0)
                return nullptr;
            eras_ = std::move(eras);
        }
        CString text = ClCmnProcHpr::FormatDate(*eras_, date, 0, 0);
        found = texts_.try_emplace(date).first;
        found->second.fill('\0');
        CopyName(found->second.data(),
                 std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())),
                 found->second.size() - 1);
    }
    lastDate_ = date;
    last_ = &found->second;
    return last_;
}

}  // namespace corptax
