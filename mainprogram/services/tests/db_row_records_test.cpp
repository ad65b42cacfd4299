// The packed row records and their binding tables: sizes, columns without
// gaps, and the columns the bank-statement bridge reads at their offsets.
#include <gtest/gtest.h>
#include <services/db_row_records.h>

#include <cstddef>

namespace {

void ExpectContiguous(std::span<const ColumnBinding> table, size_t recordSize)
{
    // Columns must follow one another with no gap or overlap, and the last one must end exactly at
    // recordSize. That describes a packed record, and BindingsAreValid must accept the same table.
    uint32_t next = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(table[i].offset, next);
        next += table[i].size;
    }
    EXPECT_EQ(next, recordSize);
    EXPECT_TRUE(layer::BindingsAreValid(table, static_cast<uint32_t>(recordSize)));
}

TEST(RowRecords, TablesCoverTheirRecordsWithoutGaps)
{
    // The odd sizes 101 and 657 mean the records are packed without alignment padding. The byte
    // counts below give 8 bytes per ColumnBinding: 64/8 and 520/65.
    EXPECT_EQ(sizeof(StITMT), 101u);
    EXPECT_EQ(sizeof(StSWKT), 657u);
    ASSERT_EQ(ClITMT::Bindings().size(), 8u);
    ASSERT_EQ(ClSWKT::Bindings().size(), 65u);
    EXPECT_EQ(ClITMT::Bindings().size_bytes(), 64u);
    EXPECT_EQ(ClSWKT::Bindings().size_bytes(), 520u);
    ExpectContiguous(ClITMT::Bindings(), sizeof(StITMT));
    ExpectContiguous(ClSWKT::Bindings(), sizeof(StSWKT));
}

TEST(RowRecords, ColumnsSitWhereTheRecordLayoutPutsThem)
{
    struct Row {
        // Column numbers are 1-based, so the binding is looked up at column - 1.
        size_t column;
        uint16_t offset;
        uint16_t type;
        uint32_t size;
    };
    // The first column of each run of the slip-row layout, and the last one.
    const Row swkt[] = {{1, 0, 128, 16},    {2, 16, 3, 4},      {4, 24, 11, 2},     {6, 30, 17, 1},
                        {10, 43, 129, 21},  {11, 64, 2, 2},     {12, 66, 3, 4},     {15, 78, 129, 21},
                        {16, 99, 17, 1},    {21, 104, 128, 16}, {24, 152, 6, 8},    {28, 170, 3, 4},
                        {30, 175, 128, 16}, {33, 223, 6, 8},    {39, 246, 129, 81}, {40, 327, 2, 2},
                        {44, 333, 11, 2},   {45, 335, 128, 16}, {47, 367, 3, 4},    {55, 399, 11, 2},
                        {57, 403, 17, 1},   {58, 404, 128, 16}, {60, 436, 6, 8},    {61, 444, 129, 201},
                        {62, 645, 11, 2},   {64, 649, 3, 4},    {65, 653, 3, 4}};
    // Consecutive rows chain. For example, column 10 at offset 43 with size 21 ends at 64, where
    // column 11 starts. Column 65 at 653 with size 4 ends at 657, the record size.
    for (const Row& row : swkt) {
        SCOPED_TRACE(row.column);
        const ColumnBinding& binding = ClSWKT::Bindings()[row.column - 1];
        EXPECT_EQ(binding.offset, row.offset);
        EXPECT_EQ(binding.type, row.type);
        EXPECT_EQ(binding.size, row.size);
    }
    // journalRowNo sits at offset 66, which is column 12 in the table above (type 3, size 4).
    EXPECT_EQ(offsetof(StSWKT, journalRowNo), 66u);
    EXPECT_EQ(offsetof(StSWKT, col65), 653u);

    const size_t itmtFields[] = {offsetof(StITMT, dataId),     offsetof(StITMT, ownerId),
                                 offsetof(StITMT, passbookId), offsetof(StITMT, detailId),
                                 offsetof(StITMT, slipSerial), offsetof(StITMT, rowId),
                                 offsetof(StITMT, slipId),     offsetof(StITMT, state)};
    const uint16_t itmtTypes[] = {128, 128, 128, 128, 3, 128, 128, 17};
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(ClITMT::Bindings()[i].offset, itmtFields[i]);
        EXPECT_EQ(ClITMT::Bindings()[i].type, itmtTypes[i]);
    }
    // slipSerial at offset 64 means the four columns bound before it take 64 bytes together.
    EXPECT_EQ(offsetof(StITMT, slipSerial), 64u);
}

}  // namespace
