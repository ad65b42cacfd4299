// The records the collection hands to the writer: one kept balance per
// account or sub-account, in the order of the core's walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>

namespace statements::detail {

#pragma pack(push, 1)

// One kept account or sub-account (30 bytes, zero-filled before it is set).
struct StKMKZANDAKA {
    int32_t code;     // 0: account number x 10000 + sub-account number (0: the account itself)
    char name[17];    // 4: at most 16 bytes, cut on a character boundary, NUL-terminated
    uint8_t hasSub;   // 21: non-zero: the account's sub-accounts follow it
    int64_t balance;  // 22: at the end of the chosen months, 1/10000 yen, positive on the normal side
};
static_assert(sizeof(StKMKZANDAKA) == 30);
static_assert(offsetof(StKMKZANDAKA, hasSub) == 21 && offsetof(StKMKZANDAKA, balance) == 22);

#pragma pack(pop)

// The name bytes a record keeps.
inline constexpr size_t kBalanceNameBytes = 16;

// The application owns the records; the collection appends, the writer reads.
using BalanceList = std::list<StKMKZANDAKA*>;

}  // namespace statements::detail
