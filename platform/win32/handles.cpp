// The per-process table of kernel handle values.
#include <win32/handles.h>

#include <mutex>
#include <unordered_map>

#include <win32/error.h>

namespace {

constexpr uint32_t kFirstHandle = 0x10000;
constexpr uint32_t kLastHandle = 0x7FFFFFFF;  // below the predefined registry keys

struct HandleTable {
    std::mutex lock;
    std::unordered_map<uint32_t, std::shared_ptr<layer::KernelObject>> objects;
    uint32_t next = kFirstHandle;
};

HandleTable& Table()
{
    static HandleTable table;
    return table;
}

}  // namespace

namespace layer {

uint32_t AddKernelHandle(std::shared_ptr<KernelObject> object)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    if (table.next > kLastHandle) return 0;
    uint32_t value = table.next++;
    table.objects.emplace(value, std::move(object));
    return value;
}

std::shared_ptr<KernelObject> FindKernelHandle(uint32_t value)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    auto found = table.objects.find(value);
    return found == table.objects.end() ? nullptr : found->second;
}

bool RemoveKernelHandle(uint32_t value)
{
    std::shared_ptr<KernelObject> object;
    auto& table = Table();
    {
        std::lock_guard guard(table.lock);
        auto found = table.objects.find(value);
        if (found == table.objects.end()) return false;
        object = std::move(found->second);
        table.objects.erase(found);
    }
    // The object is destroyed here, outside the lock: closing a named object
    // takes its own locks.
    return true;
}

}  // namespace layer

BOOL CloseHandle(HANDLE handle)
{
    if (!layer::RemoveKernelHandle(handle.value)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
