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
    auto& table = Table();
    std::lock_guard guard(table.lock);
    auto deleter = table.deleters.find(value);
    if (deleter == table.deleters.end()) return nullptr;
    void* pointer = const_cast<void*>(table.entries[value]);
    table.deleters.erase(deleter);
    table.entries.erase(value);
    return pointer;
}

void DeleteOwnedPtr(uint32_t value)
{
    void (*deleter)(void*) = nullptr;
    void* pointer = nullptr;
    {
        auto& table = Table();
        std::lock_guard guard(table.lock);
        auto found = table.deleters.find(value);
        if (found == table.deleters.end()) return;
        deleter = found->second;
        pointer = const_cast<void*>(table.entries[value]);
        table.deleters.erase(found);
        table.entries.erase(value);
    }
    // Outside the lock: a deleter may register or release other values.
    deleter(pointer);
}

}  // namespace layer
