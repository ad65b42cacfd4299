// A ledger line packed for the ledger pass's temporary file. Each integer is
// stored as the difference to the same item of the previous line packed into
// the same stream, zigzagged into a base-128 varint: lines of one account
// follow in date order, so dates, entry and line numbers and the account's
// own code mostly differ by a few units and take a byte or two. The
// description keeps its bytes up to the last non-zero one. A line packs into
// at most kMaxPackedLine bytes and unpacks into exactly the line it was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "line_query.h"

namespace ledgerheart::detail {

inline constexpr size_t kPackedItems = 19;
inline constexpr size_t kMaxPackedLine = kPackedItems * 10 + 1 + sizeof(LineRow::description);

// The items of the previous line of a stream; a stream starts from zeros.
struct PackBase {
    uint64_t items[kPackedItems] = {};
};

// Writes the line and its ledger side at `out`; returns the bytes written.
size_t PackLine(const LineRow& line, uint8_t side, PackBase* base, uint8_t* out);
// Reads a line packed at `in`, not past `end`; returns where the next one
// starts. Throws StoreError when the bytes end inside a line.
const uint8_t* UnpackLine(const uint8_t* in, const uint8_t* end, PackBase* base, LineRow* line,
                          uint8_t* side);

}  // namespace ledgerheart::detail
