// A ledger line packed for the ledger pass's temporary file.
//
// Representation: an 8-byte head, the items' bytes, the description's bytes.
// Each item is what is left after a guess from the previous line packed
// into the same stream (a stream starts from zeros): lines of one account
// follow in date order, so the date, the entry and line numbers, the codes
// and departments are guessed to be the previous line's, the serial and the
// voucher number to have moved as far as the entry number did, the credit
// amount to balance the line, and the debit amount and the taxes nothing.
// The difference, zigzagged (small of either sign becomes small), takes as
// few little-endian bytes as hold it, none when the guess was right; the
// six one-byte items (side, tax categories, kind and shape) go as one item,
// the bits that changed. The head holds each item's byte count in a nibble
// and the description's length in its last byte. The description keeps its
// bytes up to the last non-zero one.
//
// Limits: a line packs into at most kMaxPackedLine bytes, which the writer
// must have room for (items are stored as whole words); it unpacks into
// exactly the line it was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "line_query.h"

namespace ledgerheart::detail {

inline constexpr size_t kPackedItems = 14;
inline constexpr size_t kMaxPackedLine = 8 + 9 * 4 + 4 * 8 + 6 + sizeof(LineRow::description) + 8;

// What the next line of a stream is guessed from: the previous line's items.
struct PackBase {
    uint32_t date = 0, entryNo = 0, lineNo = 0, serial = 0, voucherNo = 0;
    uint32_t debitCode = 0, creditCode = 0, debitDept = 0, creditDept = 0;
    uint64_t bytes = 0;  // the one-byte items
};

// Writes the line and its ledger side at `out`; returns the bytes written.
size_t PackLine(const LineRow& line, uint8_t side, PackBase* base, uint8_t* out);
// Reads a line packed at `in`, not past `end`; returns where the next one
// starts. Throws StoreError when the bytes end inside a line or cannot be a
// line.
const uint8_t* UnpackLine(const uint8_t* in, const uint8_t* end, PackBase* base, LineRow* line,
                          uint8_t* side);

}  // namespace ledgerheart::detail
