// Pointers stored in 32-bit record fields must resolve only while registered.
#include <win32/memory.h>

#include <gtest/gtest.h>

namespace memory_test {

TEST(Handle32, ResolvesWhileRegisteredAndNullAfter)
{
    int a = 1, b = 2;
    // Registered values are nonzero and distinct; 0 is kept for null, and registering null gives
    // 0.
    uint32_t first = layer::RegisterPtr(&a);
    uint32_t second = layer::RegisterPtr(&b);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(layer::ResolvePtr(first), &a);
    EXPECT_EQ(layer::ResolvePtr(second), &b);
    layer::ReleasePtr(first);
    // A released value resolves to null rather than to the old pointer.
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
        // ScopedPtr32 registers on construction and releases when its scope ends.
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
    // Freeing null must have no effect.
    CoTaskMemFree(nullptr);
}

// Shared across tests, so the test that uses it resets it first.
int deletions = 0;

// The deleter given to RegisterOwnedPtr; counting its calls shows how often the layer deletes.
void CountDeletion(void* pointer)
{
    ++deletions;
    delete static_cast<int*>(pointer);
}

TEST(OwnedHandle32, DeletedOnceByWhoeverTakesItAndHandedOverWhole)
{
    deletions = 0;
    uint32_t deleted = layer::RegisterOwnedPtr(new int(1), CountDeletion);
    ASSERT_NE(deleted, 0u);
    // DeleteOwnedPtr runs the deleter and unregisters the value, so the second call finds nothing.
    layer::DeleteOwnedPtr(deleted);
    layer::DeleteOwnedPtr(deleted);  // taken already: nothing happens
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(layer::ResolvePtr(deleted), nullptr);

    auto* object = new int(2);
    uint32_t taken = layer::RegisterOwnedPtr(object, CountDeletion);
    // TakeOwnedPtr hands the object back and unregisters it without deleting, so a second take or
    // a delete finds nothing.
    EXPECT_EQ(layer::TakeOwnedPtr(taken), object);
    EXPECT_EQ(layer::TakeOwnedPtr(taken), nullptr);
    layer::DeleteOwnedPtr(taken);
    EXPECT_EQ(deletions, 1) << "a taken object is the taker's to delete";
    EXPECT_EQ(layer::ResolvePtr(taken), nullptr);
    // The taken object is the test's own to free.
    delete object;

    // A value registered without an owner is neither taken nor deleted.
    int plain = 3;
    uint32_t borrowed = layer::RegisterPtr(&plain);
    EXPECT_EQ(layer::TakeOwnedPtr(borrowed), nullptr);
    // A value registered without a deleter cannot be taken or deleted and stays registered until
    // ReleasePtr.
    layer::DeleteOwnedPtr(borrowed);
    EXPECT_EQ(layer::ResolvePtr(borrowed), &plain);
    EXPECT_EQ(deletions, 1);
    layer::ReleasePtr(borrowed);
}

}  // namespace memory_test
