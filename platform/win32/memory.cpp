// Caller-freed blocks and the pointer table for 32-bit record fields.
#include <win32/memory.h>

#include <cstdlib>
#include <mutex>
#include <unordered_map>

void* CoTaskMemAlloc(size_t bytes)
{
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void CoTaskMemFree(void* block)
{
    std::free(block);
}

namespace {

struct PointerTable {
    std::mutex lock;
    std::unordered_map<uint32_t, const void*> entries;
    std::unordered_map<uint32_t, void (*)(void*)> deleters;
    uint32_t next = 1;
};

PointerTable& Table()
{
    static PointerTable table;
    return table;
}

// An owned value's object and deleter, released from the table; both null
// when the value is not owned (never was, or was taken already).
struct OwnedEntry {
    void* pointer = nullptr;
    void (*deleter)(void*) = nullptr;
};

OwnedEntry ReleaseOwned(uint32_t value)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    auto found = table.deleters.find(value);
    if (found == table.deleters.end()) return {};
    OwnedEntry owned{const_cast<void*>(table.entries[value]), found->second};
    table.deleters.erase(found);
    table.entries.erase(value);
    return owned;
}

}  // namespace

namespace layer {

uint32_t RegisterPtr(const void* pointer)
{
    if (pointer == nullptr) return 0;
    auto& table = Table();
    std::lock_guard guard(table.lock);
    // Values count upwards and skip 0 and any value still registered, so a
    // stale value never resolves to a newer pointer.
    while (table.next == 0 || table.entries.count(table.next)) ++table.next;
    uint32_t value = table.next++;
    table.entries[value] = pointer;
    return value;
}

void* ResolvePtr(uint32_t value)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    auto found = table.entries.find(value);
    return found == table.entries.end() ? nullptr : const_cast<void*>(found->second);
}

void ReleasePtr(uint32_t value)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    table.entries.erase(value);
    table.deleters.erase(value);
}

uint32_t RegisterOwnedPtr(void* pointer, void (*deleter)(void*))
{
    uint32_t value = RegisterPtr(pointer);
    if (value == 0 || deleter == nullptr) return value;
    auto& table = Table();
    std::lock_guard guard(table.lock);
    table.deleters[value] = deleter;
    return value;
}

void* TakeOwnedPtr(uint32_t value)
{
    return ReleaseOwned(value).pointer;
}

void DeleteOwnedPtr(uint32_t value)
{
    // Outside the lock: a deleter may register or release other values.
    OwnedEntry owned = ReleaseOwned(value);
    if (owned.deleter) owned.deleter(owned.pointer);
}

}  // namespace layer
