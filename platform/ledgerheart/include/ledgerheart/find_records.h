// The condition chain and order records callers hand to set and rule walks.
//
// A condition is a chain of 34-byte entries from byte 0. Evaluation: entries
// are read until the first whose link is not 1 (and) or 2 (or), at most 64;
// "and" binds tighter than "or"; item 0 is true; an item the walked thing
// does not carry makes its entry false; an unknown comparison or value width
// fails the query with -1003. The caller's record is never written.
#pragma once

#include <cstdint>

// The codes of an entry: the core's values, which every caller writes into
// the record as they are.
enum FindItem : int32_t {
    kFindItemAlways = 0,  // an entry that holds for everything
    kFindItemAccountCode = 2,
    kFindItemTaxCategory = 3,  // of the side the entry names
    kFindItemEntryNumber = 6,
    kFindItemNature = 16,
    kFindItemMonthIndex = 17,
    kFindItemAssetDate = 203,   // acquisition date yyyymmdd
    kFindItemAssetField = 211,  // register type
    kFindItemNested = 999,      // the inner chain at `nested`
};
enum FindSide : int16_t {
    kFindSideDebit = 1,
    kFindSideCredit = 2,
};
enum FindComparison : int16_t {
    kFindEqual = 1,
    kFindNotEqual = 2,
    kFindAtLeast = 4,
    kFindLess = 5,
    kFindAtMost = 6,
};
enum FindWidth : int16_t {
    kFindWidthShort = 2,          // 16-bit, the low half of `value`
    kFindWidthLong = 3,           // 32-bit
    kFindWidthAssetLong = 11,     // 32-bit, as the asset walk's callers pass it
    kFindWidthUnsignedLong = 19,  // 32-bit unsigned, as a nature mask is passed
};
enum FindLink : int16_t {
    kFindLinkLast = 0,
    kFindLinkAnd = 1,
    kFindLinkOr = 2,
};

#pragma pack(push, 1)

struct StFINDINFO {
    int32_t item;        // 0: FindItem
    int16_t side;        // 4: FindSide, item kFindItemTaxCategory only
    int16_t comparison;  // 6: FindComparison
    uint8_t reserved8[2];
    int16_t width;  // 10: FindWidth, how the value at 18 is read
    uint8_t reserved12[6];
    int32_t value;  // 18 (an i16 value is its low half)
    uint8_t reserved22[4];
    uint32_t nested;  // 26: item kFindItemNested, 32-bit handle of the inner chain
    int16_t link;     // 30: FindLink; anything but and/or ends the chain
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
