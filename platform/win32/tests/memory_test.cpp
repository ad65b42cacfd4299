// Pointers stored in 32-bit record fields must resolve only while registered.
#include <win32/memory.h>

#include <gtest/gtest.h>

TEST(Handle32, ResolvesWhileRegisteredAndNullAfter)
{
    int a = 1, b = 2;
    uint32_t first = layer::RegisterPtr(&a);
    uint32_t second = layer::RegisterPtr(&b);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(layer::ResolvePtr(first), &a);
    EXPECT_EQ(layer::ResolvePtr(second), &b);
    layer::ReleasePtr(first);
    EXPECT_EQ(layer::ResolvePtr(first), nullptr);
    EXPECT_EQ(layer::ResolvePtr(0), nullptr);
    EXPECT_EQ(layer::RegisterPtr(nullptr), 0u);
    layer::ReleasePtr(second);
}

TEST(Handle32, ScopedValueIsReleasedAtScopeEnd)
{
    int a = 1;
    uint32_t value;
    {
        layer::ScopedPtr32 scoped(&a);
        value = scoped.value();
        EXPECT_EQ(layer::ResolvePtr(value), &a);
    }
    EXPECT_EQ(layer::ResolvePtr(value), nullptr);
}

TEST(CoTaskMem, FreeOfNullIsHarmless)
{
    void* block = CoTaskMemAlloc(16);
    ASSERT_NE(block, nullptr);
    CoTaskMemFree(block);
    CoTaskMemFree(nullptr);
}
