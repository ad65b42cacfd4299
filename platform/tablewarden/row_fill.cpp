// The binding table's rules and the filling of a packed row record from a
// result row: integers little-endian at their offsets, bytes and texts
// copied, NULL as zeros.
#include "tablewarden_private.h"

#include <cstdint>
#include <cstring>
#include <string>

#include <ledgerheart/store/connection.h>

namespace layer {

// Each entry is checked on its own and an empty table passes: the fixed types need their exact
// size, bytes and text any size above zero, and any other type fails at once. The end is summed in
// 64 bits, so a large size cannot wrap below `rowSize`; e.g. {2, kBindInt32, 4} against a 5-byte
// record ends at 6 and fails.
bool BindingsAreValid(std::span<const ColumnBinding> bindings, uint32_t rowSize)
{
    for (const ColumnBinding& binding : bindings) {
        uint32_t wanted = 0;
        switch (binding.type) {
            case kBindInt16:
            case kBindBoolean:
                wanted = 2;
                break;
            case kBindInt32:
                wanted = 4;
                break;
            case kBindCurrency:
                wanted = 8;
                break;
            case kBindUint8:
                wanted = 1;
                break;
            case kBindBytes:
            case kBindText:
                // A zero-size text would leave no byte for its NUL, and a zero-size field holds
                // nothing.
                if (binding.size == 0) return false;
                break;
            default:
                return false;
        }
        // `wanted` stays 0 only for bytes and text, whose size is free.
        if (wanted != 0 && binding.size != wanted) return false;
        if (rowSize != 0 && uint64_t{binding.offset} + binding.size > rowSize) return false;
    }
    return true;
}

}  // namespace layer

namespace tablewarden {

namespace {

// Writes the low `size` bytes, least significant first, through the unsigned value, so negatives
// keep two's complement: -2 with size 2 gives FE FF.
void PutInteger(unsigned char* at, int64_t value, uint32_t size)
{
    for (uint32_t i = 0; i < size; ++i)
        at[i] = static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i));
}

// Currency takes all 8 bytes, so any 64-bit value fits; only the narrower integer types are
// range-checked.
bool Fits(int64_t value, uint16_t type)
{
    switch (type) {
        case kBindInt16:
            return value >= INT16_MIN && value <= INT16_MAX;
        case kBindInt32:
            return value >= INT32_MIN && value <= INT32_MAX;
        case kBindUint8:
            return value >= 0 && value <= UINT8_MAX;
        default:
            return true;
    }
}

}  // namespace

// Binding i fills result column i. A NULL is skipped and stays as the caller's zeros. The first
// value that does not fit stops the loop and returns its message, with earlier columns already
// written.
std::string FillRow(const layer::store::Statement& statement, std::span<const ColumnBinding> bindings,
                    unsigned char* row)
{
    for (size_t column = 0; column < bindings.size(); ++column) {
        const ColumnBinding& binding = bindings[column];
        int index = static_cast<int>(column);
        if (statement.IsNull(index)) continue;
        unsigned char* at = row + binding.offset;
        switch (binding.type) {
            case kBindBoolean:
                // Any non-zero value becomes -1 (FF FF), so 5 reads as true.
                PutInteger(at, statement.Int(index) != 0 ? -1 : 0, 2);
                break;
            case kBindBytes:
            case kBindText: {
                std::string value = statement.Blob(index);
                // A text keeps room for its NUL; the record was zeroed.
                size_t room = binding.type == kBindText ? binding.size - 1 : binding.size;
                // A 4-byte text binding takes at most 3 bytes: "abcd" fails. A shorter value
                // leaves the rest of the field zero.
                if (value.size() > room)
                    return "column " + std::to_string(column + 1) + " holds " + std::to_string(value.size()) +
                           " bytes, more than its binding takes";
                std::memcpy(at, value.data(), value.size());
                break;
            }
            default: {
                // Reached for int16, int32, currency and uint8; each writes `binding.size` bytes,
                // which validation tied to its type.
                int64_t value = statement.Int(index);
                if (!Fits(value, binding.type))
                    return "column " + std::to_string(column + 1) + " holds " + std::to_string(value) +
                           ", outside its binding's range";
                PutInteger(at, value, binding.size);
                break;
            }
        }
    }
    return {};
}

}  // namespace tablewarden
