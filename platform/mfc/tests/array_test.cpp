// CArray: growth, value-initialised new elements and checked indexes.
#include <mfc/array.h>
#include <mfc/cstring.h>

#include <gtest/gtest.h>

#include <stdexcept>

// Add returns the new element's index. SetSize fills growth with empty strings and keeps the
// leading elements when shrinking; a negative size empties the array.
TEST(CArrayOperations, AddGetSetSizeAndRemoveAll)
{
    CArray<CString> lines;
    EXPECT_EQ(lines.GetSize(), 0);
    EXPECT_EQ(lines.Add("first"), 0);
    EXPECT_EQ(lines.Add(CString("second")), 1);
    EXPECT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines.GetAt(1), "second");
    lines[0] = "changed";
    EXPECT_EQ(lines[0], "changed");

    lines.SetSize(4);
    EXPECT_EQ(lines.GetSize(), 4);
    EXPECT_TRUE(lines[3].IsEmpty());
    lines.SetSize(1);
    EXPECT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(lines[0], "changed");

    lines.RemoveAll();
    EXPECT_EQ(lines.GetSize(), 0);
    lines.SetSize(-5);
    EXPECT_EQ(lines.GetSize(), 0);
}

TEST(CArrayOperations, NewNumbersAreZeroAndBadIndexesThrow)
{
    CArray<int32_t, int32_t> amounts;
    // Only the first argument sets the size, and the three new int32_t elements read as zero.
    amounts.SetSize(3, 16);
    EXPECT_EQ(amounts[0], 0);
    EXPECT_EQ(amounts[2], 0);
    const CArray<int32_t, int32_t>& view = amounts;
    // Both the const GetAt and operator[] check the index, so 3 and -1 throw std::out_of_range.
    EXPECT_THROW(view.GetAt(3), std::out_of_range);
    EXPECT_THROW(amounts[-1], std::out_of_range);
}
