// The table of GlobalAlloc blocks behind their HGLOBAL values.
#include <win32/error.h>
#include <win32/global_memory.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

// Each block owns a zeroed allocation of at least one byte. `size` keeps the requested count, so a
// zero-byte request is stored with size 0. `locks` counts GlobalLock calls that no GlobalUnlock
// has undone yet.
struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    size_t size = 0;
    uint32_t locks = 0;
};

struct BlockTable {
    std::mutex lock;
    std::unordered_map<uint32_t, Block> blocks;
    // Values start high so they never look like the small numbers of other
    // handle kinds in logs.
    uint32_t next = 0x00A00000;
    // Set by FailNextGlobalAlloc and cleared by the next GlobalAlloc, whether or not that call
    // would have failed anyway.
    bool failNext = false;
};

BlockTable& Table()
{
    static BlockTable table;
    return table;
}

// Requests above this fail with ERROR_NOT_ENOUGH_MEMORY and no allocation is tried.
constexpr size_t kLargest = 0x7FFFFFFF;

// The block of a handle (the table locked by the caller); null with
// ERROR_INVALID_HANDLE for an unknown one.
Block* Find(BlockTable& table, HGLOBAL handle)
{
    auto found = table.blocks.find(handle.value);
    if (found != table.blocks.end()) return &found->second;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, size_t bytes)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    std::unique_ptr<unsigned char[]> memory;
    if (!table.failNext && bytes <= kLargest)
        memory.reset(new (std::nothrow) unsigned char[bytes == 0 ? 1 : bytes]());
    table.failNext = false;
    // `next` reaches 0 only after the value 0xFFFFFFFF has been handed out. From then on every
    // allocation fails, and the fresh memory is freed when `memory` goes out of scope.
    if (!memory || table.next == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return HGLOBAL();
    }
    uint32_t value = table.next++;
    table.blocks[value] = Block{std::move(memory), bytes, 0};
    return HGLOBAL(value);
}

LPVOID GlobalLock(HGLOBAL block)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    Block* found = Find(table, block);
    if (found == nullptr) return nullptr;
    // Each lock returns the same pointer, because a block's bytes never move.
    ++found->locks;
    return found->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL block)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    Block* found = Find(table, block);
    if (found == nullptr) return FALSE;
    if (found->locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    // With two locks, the first unlock answers TRUE (one left). The second answers FALSE with last
    // error ERROR_SUCCESS, so callers tell it from a failure by GetLastError. A third answers
    // FALSE with ERROR_NOT_LOCKED.
    if (--found->locks > 0) return TRUE;
    SetLastError(ERROR_SUCCESS);
    return FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    if (!block) return HGLOBAL();
    auto& table = Table();
    std::lock_guard guard(table.lock);
    // An unknown handle is answered back unchanged, with ERROR_INVALID_HANDLE. A known block is
    // erased whatever its lock count.
    if (Find(table, block) == nullptr) return block;
    table.blocks.erase(block.value);
    return HGLOBAL();
}

size_t GlobalSize(HGLOBAL block)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    Block* found = Find(table, block);
    return found == nullptr ? 0 : found->size;
}

namespace layer {

void FailNextGlobalAlloc()
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    table.failNext = true;
}

}  // namespace layer
