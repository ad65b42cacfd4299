// The condition chain and order records callers hand to set and rule walks.
//
// A condition is a chain of 34-byte entries from byte 0. Evaluation: entries
// are read until the first whose link is not 1 (and) or 2 (or), at most 64;
// "and" binds tighter than "or"; item 0 is true; an item the walked thing
// does not carry makes its entry false; an unknown comparison or value width
// fails the query with -1003. The caller's record is never written.
#pragma once

#include <cstdint>

#pragma pack(push, 1)

struct StFINDINFO {
    int32_t item;        // 0: 2 account code, 3 tax category, 6 entry no, 16 nature, 17 month index,
                         //    203 asset acquisition date, 211 asset register type, 999 nested chain
    int16_t side;        // 4: item 3 only, 1 debit, 2 credit
    int16_t comparison;  // 6: 1 =, 2 !=, 4 >=, 5 <, 6 <=
    uint8_t reserved8[2];
    int16_t width;  // 10: 2 i16, 3 or 11 i32, 19 u32 at 18
    uint8_t reserved12[6];
    int32_t value;  // 18 (an i16 value is its low half)
    uint8_t reserved22[4];
    uint32_t nested;  // 26: item 999, 32-bit handle of the inner chain
    int16_t link;     // 30: 1 and, 2 or, anything else ends the chain
    uint8_t reserved32[2];
};
static_assert(sizeof(StFINDINFO) == 34);

// Order of a ledger or journal walk. The core always delivers lines in its
// fixed order and ignores this record's contents.
struct StORDERINFO {
    int16_t head;
    int32_t keys[11];
    int16_t tail;
};
static_assert(sizeof(StORDERINFO) == 48);

// Display record of the journal walk: accepted and ignored.
struct StSWKDISPINFO;

#pragma pack(pop)
