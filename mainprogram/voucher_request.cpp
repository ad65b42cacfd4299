// The voucher request's record, task choice and parameter blocks.
#include "voucher_request.h"

#include <cstring>
#include <limits>

namespace {

constexpr size_t kVoucherNoOffset = 10;
constexpr size_t kOriginOffset = 74;
// 75 bytes is the shortest record: it leaves one byte for the origin at offset 74.
constexpr size_t kShortestRecord = kOriginOffset + 1;

// A run of decimal digits from `offset`, never past `size`; nothing when it
// exceeds int32. An empty run is 0.
std::optional<int32_t> DigitRun(const unsigned char* bytes, size_t size, size_t offset)
{
    // A 64-bit sum checked after each digit cannot overflow first: 2147483648 passes the int32
    // limit on its last digit and gives nothing.
    int64_t value = 0;
    // The run ends at the first non-digit or at size, so a NUL or space ends it, and the voucher
    // run can carry on into the origin field.
    for (size_t at = offset; at < size && bytes[at] >= '0' && bytes[at] <= '9'; ++at) {
        value = value * 10 + (bytes[at] - '0');
        if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

bool IsVoucherRoute(uint8_t kind)
{
    // Only these exact kinds count; 0x43 is neither route.
    return kind == 3 || kind == 0x83;
}
bool IsTotalsRoute(uint8_t kind)
{
    return kind == 7 || kind == 0x87;
}
int32_t OriginFlag(int32_t origin)
{
    return origin == 14 || origin == 15 ? 1 : 0;
}

// The blocks live at file level, so a returned pointer stays valid after the call but is
// overwritten by the next call for the same task.
StVOUCHEROPENPARAM voucherBlock;
StTOTALSOPENPARAM totalsBlock;
StJOURNALOPENPARAM simpleBlock;

}  // namespace

std::optional<VoucherRequest> ParseVoucherRequest(const void* data, size_t size)
{
    if (!data || size < kShortestRecord) return std::nullopt;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::optional<int32_t> voucherNo = DigitRun(bytes, size, kVoucherNoOffset);
    std::optional<int32_t> origin = DigitRun(bytes, size, kOriginOffset);
    if (!voucherNo || !origin) return std::nullopt;
    return VoucherRequest{*voucherNo, *origin};
}

int32_t ChooseVoucherTask(const StSWKTINFO& line, bool userWantsFullVoucher)
{
    // The totals kinds win over the user's setting and the flag.
    if (IsTotalsRoute(line.entryKind)) return kTaskTotalsBatchEntry;
    // Only flag value 1 asks for the full voucher; a 2 falls through to the simple entry.
    if (userWantsFullVoucher || IsVoucherRoute(line.entryKind) || line.fullVoucher == 1)
        return kTaskVoucherEntry;
    return kTaskSimpleVoucherEntry;
}

const void* FillVoucherBlock(int32_t task, const VoucherRequest& request, const StSWKTINFO& line)
{
    switch (task) {
        case kTaskVoucherEntry:
            std::memset(&voucherBlock, 0, sizeof voucherBlock);
            voucherBlock.voucherNo = request.voucherNo;
            voucherBlock.entryDate = line.date;
            voucherBlock.origin = request.origin;
            voucherBlock.originFlag = OriginFlag(request.origin);
            return &voucherBlock;
        case kTaskTotalsBatchEntry:
            std::memset(&totalsBlock, 0, sizeof totalsBlock);
            totalsBlock.voucherNo = request.voucherNo;
            // The credit code is taken only when both it and the credit amount are non-zero.
            totalsBlock.accountCode =
                line.creditCode != 0 && line.creditAmount != 0 ? line.creditCode : line.debitCode;
            return &totalsBlock;
        case kTaskSimpleVoucherEntry:
            std::memset(&simpleBlock, 0, sizeof simpleBlock);
            simpleBlock.kind = kJournalOpenKind;
            simpleBlock.entryDate = line.date;
            simpleBlock.journalNo = line.serial;
            simpleBlock.originFlag = OriginFlag(request.origin);
            return &simpleBlock;
        default:
            return nullptr;
    }
}
