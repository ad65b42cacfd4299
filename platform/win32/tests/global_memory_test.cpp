// GlobalAlloc blocks: zero-filled, reached through their handle while it
// lives, counted locks, and a failure that the test hook can force.
#include <win32/error.h>
#include <win32/global_memory.h>

#include <gtest/gtest.h>

#include <cstring>

TEST(GlobalMemory, ZeroFilledBlockBehindAHandle)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, 30000);
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalSize(block), 30000u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (size_t i = 0; i < 30000; ++i) ASSERT_EQ(bytes[i], 0) << i;
    std::memset(bytes, 0xFF, 30000);
    EXPECT_EQ(GlobalLock(block), bytes);  // the same block, two locks now

    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);

    HGLOBAL other = GlobalAlloc(GPTR, 16);
    EXPECT_NE(other, block);
    EXPECT_FALSE(GlobalFree(block));
    EXPECT_FALSE(GlobalFree(other));
}

TEST(GlobalMemory, UnknownAndFreedHandlesFail)
{
    HGLOBAL block = GlobalAlloc(GHND, 8);
    ASSERT_TRUE(block);
    ASSERT_FALSE(GlobalFree(block));
    SetLastError(0);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GlobalUnlock(block), FALSE);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_FALSE(GlobalFree(HGLOBAL()));
    HGLOBAL next = GlobalAlloc(GHND, 8);
    EXPECT_NE(next, block);  // a freed value is not handed out again
    GlobalFree(next);
}

TEST(GlobalMemory, TheHookFailsExactlyTheNextAllocation)
{
    layer::FailNextGlobalAlloc();
    SetLastError(0);
    EXPECT_FALSE(GlobalAlloc(GHND, 30000));
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    HGLOBAL block = GlobalAlloc(GHND, 30000);
    EXPECT_TRUE(block);
    GlobalFree(block);
    EXPECT_FALSE(GlobalAlloc(GHND, size_t{0x80000000}));  // beyond a 32-bit program
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
}
