// Checks that each field of a byte record sits at its offset: a distinct
// value written through the field must land on exactly those bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace fieldcheck {

struct FieldCase {
    const char* name;
    size_t offset;
    size_t width;
    std::function<void(void*, const uint8_t*)> write;
};

// A field written through its member, as a caller would write it.
template <class Record, class Member>
FieldCase Field(const char* name, Member Record::*member, size_t offset)
{
    return {name, offset, sizeof(Member), [member](void* record, const uint8_t* bytes) {
                std::memcpy(&(static_cast<Record*>(record)->*member), bytes, sizeof(Member));
            }};
}

template <class Record>
void CheckFields(const std::vector<FieldCase>& fields)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto& field = fields[i];
        SCOPED_TRACE(field.name);
        std::vector<uint8_t> bytes(sizeof(Record), 0xEE);
        std::vector<uint8_t> value(field.width);
        for (size_t k = 0; k < value.size(); ++k) value[k] = static_cast<uint8_t>(i * 16 + k + 1);
        field.write(bytes.data(), value.data());
        for (size_t b = 0; b < sizeof(Record); ++b) {
            bool inside = b >= field.offset && b < field.offset + field.width;
            ASSERT_EQ(bytes[b], inside ? value[b - field.offset] : 0xEE) << "byte " << b;
        }
    }
}

}  // namespace fieldcheck
