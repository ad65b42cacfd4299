// Byte records as tests read them back: a value at its offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace testsupport {

// The value of type T whose bytes begin at `offset` of a record buffer.
template <class T>
T ValueAt(const uint8_t* buffer, size_t offset)
{
    T value;
    std::memcpy(&value, buffer + offset, sizeof value);
    return value;
}

}  // namespace testsupport
