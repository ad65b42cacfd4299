// Era texts of posting dates, each date's text made once by the shared data
// helper.
#include "ledger_date_text.h"

#include <datahelpers/cmn_proc_hpr.h>
#include <linkframework/record_text.h>
#include <noticedesk/msg_mgr.h>

namespace corptax {

const LedgerDateText::Field* LedgerDateText::Format(int32_t date)
{
    if (last_ != nullptr && lastDate_ == date) return last_;
    auto found = texts_.find(date);
    if (found == texts_.end()) {
        // The helper records a table it could not read as the last error; a
        // date outside every era records nothing.
        ClMsgMgr::SetLastError(0, nullptr, 0);
        CString text = ClCmnProcHpr().FormatDate(date, 0, 0);
        if (text.IsEmpty() && layer::LastRecordedError().code != 0) return nullptr;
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
