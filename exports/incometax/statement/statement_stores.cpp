// The statement lines of a run: copies appended in walk order, found by
// line code or by profit-and-loss row; and the end of the saved buffers.
#include <new>

#include <win32/memory.h>

#include "statement_stores.h"

namespace incometax::statement {

namespace {

template <size_t N>
void FreeAll(uint8_t* (&buffers)[N])
{
    for (auto& buffer : buffers) {
        CoTaskMemFree(buffer);
        buffer = nullptr;
    }
}

}  // namespace

void FreeSavedData(StAOSIROSAVEINFO_IPPAN& general, StAOSIROSAVEINFO_FUDOUSAN& realEstate,
                   StAOSIROSAVEINFO_NOUGYOU& farm)
{
    FreeAll(general.buffers);
    FreeAll(realEstate.buffers);
    FreeAll(farm.buffers);
}

bool StatementLineList::Append(const StAOSUMINFO& line, StatementKind statement)
{
    std::unique_ptr<StAOSUMINFO> copy(new (std::nothrow) StAOSUMINFO(line));
    if (!copy) return false;
    entries_.push_back({std::move(copy), statement});
    return true;
}

const StAOSUMINFO* StatementLineList::FindCode(int32_t lineCode) const
{
    for (const Entry& entry : entries_)
        if (entry.line->lineCode == lineCode) return entry.line.get();
    return nullptr;
}

const StAOSUMINFO* StatementLineList::FindProfitAndLossRow(int32_t rowNo) const
{
    for (const Entry& entry : entries_)
        if (entry.statement == StatementKind::ProfitAndLoss && entry.line->rowNo == rowNo)
            return entry.line.get();
    return nullptr;
}

}  // namespace incometax::statement
