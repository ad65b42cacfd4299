// The journal lines of one voucher.
#include <ledgerheart/rule_denpyo.h>
#include <win32/memory.h>

#include <cstring>
#include <vector>

#include "line_query.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;

namespace {

// The count and the fetch share this FROM/WHERE tail, so both see the same lines; its single
// parameter is the voucher number.
const char* const kVoucherFrom =
    " FROM journal_entry e JOIN journal_line l ON l.entry_no = e.entry_no WHERE e.voucher_no = ?";

}  // namespace

int32_t ClRuleDenpyo::GetSwkCountInDen(int32_t voucherNo, uint32_t* count)
{
    if (count == nullptr) return kBadArgument;
    *count = 0;
    // *count is zeroed before this check, so every error return after the null check leaves it at
    // 0.
    if (int32_t result = CheckDataId(); result != kOk) return result;
    try {
        layer::store::Statement statement(*DataSetStore(dataId()),
                                          std::string("SELECT count(*)") + kVoucherFrom);
        // A count query yields one row; if Step finds none, the count stays 0.
        statement.BindIntegers({voucherNo});
        *count = statement.Step() ? static_cast<uint32_t>(statement.Int(0)) : 0;
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

// *lines is nulled first; on kOk it points at a CoTaskMemAlloc block the caller must free with
// CoTaskMemFree. The number of records in it is not returned here.
int32_t ClRuleDenpyo::GetSwkInDen(int32_t voucherNo, StSWKTINFO** lines)
{
    if (lines == nullptr) return kBadArgument;
    *lines = nullptr;
    if (int32_t result = CheckDataId(); result != kOk) return result;
    try {
        layer::store::Statement statement(
            *DataSetStore(dataId()),
            std::string("SELECT ") + kLineColumns + kVoucherFrom + " ORDER BY l.entry_no, l.line_no");
        statement.BindIntegers({voucherNo});
        std::vector<StSWKTINFO> found;
        while (statement.Step()) {
            StSWKTINFO record{};
            FillLine(statement, &record);
            found.push_back(record);
        }
        // A voucher with no lines gives kEndOfData, allocates nothing and leaves *lines null.
        if (found.empty()) return kEndOfData;
        auto* block = static_cast<StSWKTINFO*>(CoTaskMemAlloc(found.size() * sizeof(StSWKTINFO)));
        if (block == nullptr) return kFailure;
        std::memcpy(block, found.data(), found.size() * sizeof(StSWKTINFO));
        *lines = block;
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}
