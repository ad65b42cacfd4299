// The column binding table a caller hands to the database object and the row
// accessor component: one 8-byte entry per result column, in column order,
// saying where in a packed row record the column's value goes.
#pragma once

#include <cstdint>
#include <span>

#pragma pack(push, 1)
struct ColumnBinding {
    uint16_t offset;  // byte offset of the value in the record
    uint16_t type;    // one of the value types below
    uint32_t size;    // bytes of the value (text: with its NUL)
};
#pragma pack(pop)
static_assert(sizeof(ColumnBinding) == 8);

// Value types, with the sizes they allow:
inline constexpr uint16_t kBindInt16 = 2;     // 2, little-endian
inline constexpr uint16_t kBindInt32 = 3;     // 4
inline constexpr uint16_t kBindCurrency = 6;  // 8, a count of 1/10000
inline constexpr uint16_t kBindBoolean = 11;  // 2, -1 true, 0 false
inline constexpr uint16_t kBindUint8 = 17;    // 1
inline constexpr uint16_t kBindBytes = 128;   // any; shorter values zero-filled
inline constexpr uint16_t kBindText = 129;    // any >= 1; NUL-terminated

namespace layer {

// True when every entry has a known type with a size it allows and fits in
// a record of `rowSize` bytes (0: any size).
bool BindingsAreValid(std::span<const ColumnBinding> bindings, uint32_t rowSize = 0);

}  // namespace layer
