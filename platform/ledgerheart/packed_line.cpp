// Ledger lines as zigzagged varint differences.
#include "packed_line.h"

#include <cstring>

#include "ledgerheart_private.h"

namespace ledgerheart::detail {

namespace {

// The items in packing order; the unsigned casts keep every difference
// exact, wrapping as the narrower fields do.
void Items(const LineRow& line, uint8_t side, uint64_t* items)
{
    const int64_t values[kPackedItems] = {line.date,
                                          line.entryNo,
                                          line.lineNo,
                                          line.serial,
                                          line.voucherNo,
                                          line.debitCode,
                                          line.creditCode,
                                          line.debitDept,
                                          line.creditDept,
                                          line.debitAmount,
                                          line.debitTax,
                                          line.creditAmount,
                                          line.creditTax,
                                          line.fullVoucher,
                                          line.shape,
                                          line.entryKind,
                                          line.debitCategory,
                                          line.creditCategory,
                                          side};
    for (size_t i = 0; i < kPackedItems; ++i) items[i] = static_cast<uint64_t>(values[i]);
}

[[noreturn]] void Truncated()
{
    throw StoreError("ledger pass: a line in the temporary file is cut short");
}

}  // namespace

size_t PackLine(const LineRow& line, uint8_t side, PackBase* base, uint8_t* out)
{
    uint64_t items[kPackedItems];
    Items(line, side, items);
    uint8_t* at = out;
    for (size_t i = 0; i < kPackedItems; ++i) {
        uint64_t difference = items[i] - base->items[i];
        base->items[i] = items[i];
        // Zigzag: small differences of either sign become small numbers.
        uint64_t value = (difference << 1) ^ (0 - (difference >> 63));
        while (value >= 0x80) {
            *at++ = static_cast<uint8_t>(value | 0x80);
            value >>= 7;
        }
        *at++ = static_cast<uint8_t>(value);
    }
    size_t length = sizeof line.description;
    while (length > 0 && line.description[length - 1] == 0) --length;
    *at++ = static_cast<uint8_t>(length);
    std::memcpy(at, line.description, length);
    return static_cast<size_t>(at + length - out);
}

const uint8_t* UnpackLine(const uint8_t* in, const uint8_t* end, PackBase* base, LineRow* line, uint8_t* side)
{
    for (size_t i = 0; i < kPackedItems; ++i) {
        uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            if (in == end || shift > 63) Truncated();
            uint8_t byte = *in++;
            value |= static_cast<uint64_t>(byte & 0x7f) << shift;
            if (byte < 0x80) break;
        }
        base->items[i] += (value >> 1) ^ (0 - (value & 1));
    }
    const uint64_t* items = base->items;
    line->date = static_cast<int32_t>(items[0]);
    line->entryNo = static_cast<int32_t>(items[1]);
    line->lineNo = static_cast<int32_t>(items[2]);
    line->serial = static_cast<int32_t>(items[3]);
    line->voucherNo = static_cast<int32_t>(items[4]);
    line->debitCode = static_cast<int32_t>(items[5]);
    line->creditCode = static_cast<int32_t>(items[6]);
    line->debitDept = static_cast<int32_t>(items[7]);
    line->creditDept = static_cast<int32_t>(items[8]);
    line->debitAmount = static_cast<int64_t>(items[9]);
    line->debitTax = static_cast<int64_t>(items[10]);
    line->creditAmount = static_cast<int64_t>(items[11]);
    line->creditTax = static_cast<int64_t>(items[12]);
    line->fullVoucher = static_cast<uint8_t>(items[13]);
    line->shape = static_cast<uint8_t>(items[14]);
    line->entryKind = static_cast<uint8_t>(items[15]);
    line->debitCategory = static_cast<uint8_t>(items[16]);
    line->creditCategory = static_cast<uint8_t>(items[17]);
    *side = static_cast<uint8_t>(items[18]);
    if (in == end) Truncated();
    size_t length = *in++;
    if (length > sizeof line->description || static_cast<size_t>(end - in) < length) Truncated();
    std::memcpy(line->description, in, length);
    std::memset(line->description + length, 0, sizeof line->description - length);
    return in + length;
}

}  // namespace ledgerheart::detail
