// The copies that stand in for the format machinery in a row's fields give
// what the format gives, a field that would overflow included.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "row_format.h"

namespace row_format_test {

using incometax::asset::FormatField;
using incometax::asset::NumberField;
using incometax::asset::TextField;

// The field as its row holds it, set through `write` over a field that held
// other text before.
template <size_t N, class Write>
std::string Field(Write write)
{
    char field[N];
    std::memset(field, 'x', N - 1);
    field[N - 1] = '\0';
    write(field);
    return field;
}

TEST(RowFormat, NumbersAsPrintfWritesThem)
{
    for (int32_t value : {0, 5, -5, 9, 10, 99, -99, 100, 999, -100, 1000, INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Field<4>([&](char(&f)[4]) { NumberField(f, value); }),
                  Field<4>([&](char(&f)[4]) { FormatField(f, "%d", value); }));
        EXPECT_EQ(Field<3>([&](char(&f)[3]) { NumberField(f, value, 2); }),
                  Field<3>([&](char(&f)[3]) { FormatField(f, "%02d", value); }));
        EXPECT_EQ(Field<12>([&](char(&f)[12]) { NumberField(f, value, 2); }),
                  Field<12>([&](char(&f)[12]) { FormatField(f, "%02d", value); }));
    }
}

TEST(RowFormat, TextsAsPrintfWritesThem)
{
    for (const char* text : {"", "6", "少額", "123456789", "1234567890"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Field<10>([&](char(&f)[10]) { TextField(f, text); }),
                  Field<10>([&](char(&f)[10]) { FormatField(f, "%s", text); }));
    }
}

}  // namespace row_format_test
