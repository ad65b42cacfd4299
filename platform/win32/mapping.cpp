// File mappings over the named objects: handles, views and their flushing.
#include <win32/mapping.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>

#include <win32/error.h>
#include <win32/module.h>

#include "named_object.h"

namespace {

using layer::detail::AddNamedHandle;
using layer::detail::NamedKind;
using layer::detail::NamedObject;
using MappingObject = layer::detail::NamedHandle<NamedKind::Mapping>;

// A mapped view keeps its mapping alive after the handle is closed.
struct View {
    // Byte count passed to mmap, reused as the munmap length and as the flush end when no count is
    // given.
    size_t length;
    // Shared ownership keeps the object, and so its descriptor, alive while the view exists, even
    // after every mapping handle is closed.
    std::shared_ptr<NamedObject> object;
};

struct ViewTable {
    std::mutex lock;
    // Keyed by each view's start address; the ordering lets FlushViewOfFile find the view that
    // contains an inner address with upper_bound.
    std::map<uintptr_t, View> views;
};

ViewTable& Views()
{
    static ViewTable table;
    return table;
}

}  // namespace

HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                          LPCSTR name)
{
    uint64_t size = (static_cast<uint64_t>(sizeHigh) << 32) | sizeLow;
    // Only mappings not backed by a file (INVALID_HANDLE_VALUE) are accepted; a real file handle
    // fails with a message on stderr.
    if (file != INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "%s: file mappings of real files are not offered\n", layer::ProgramName());
        SetLastError(ERROR_INVALID_PARAMETER);
        return HANDLE();
    }
    // A zero size is rejected, since the size comes only from the arguments.
    if (size == 0 || (protect != PAGE_READWRITE && protect != PAGE_READONLY)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HANDLE();
    }
    if (name == nullptr) return AddNamedHandle<NamedKind::Mapping>(layer::detail::CreateUnnamedObject(size));
    return AddNamedHandle<NamedKind::Mapping>(
        layer::detail::CreateNamedObject(NamedKind::Mapping, name, size));
}

HANDLE OpenFileMappingA(DWORD, BOOL, LPCSTR name)
{
    return AddNamedHandle<NamedKind::Mapping>(layer::detail::OpenNamedObject(NamedKind::Mapping, name));
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, size_t bytes)
{
    auto object = layer::FindKernelObject<MappingObject>(mapping);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    uint64_t offset = (static_cast<uint64_t>(offsetHigh) << 32) | offsetLow;
    uint64_t size = object->object->size;
    // mmap needs a page-aligned offset. Example: object size 10000, page 4096, offset 4096 and
    // bytes 0 map 5904 bytes; bytes 6000 would exceed size - offset and fail.
    if (offset % static_cast<uint64_t>(::sysconf(_SC_PAGESIZE)) != 0 || offset >= size ||
        (bytes != 0 && bytes > size - offset)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    size_t length = bytes != 0 ? bytes : static_cast<size_t>(size - offset);
    // Views are always readable and FILE_MAP_WRITE adds write access; MAP_SHARED makes writes
    // through one view visible in every other view of the same object.
    int protection = PROT_READ | ((access & FILE_MAP_WRITE) ? PROT_WRITE : 0);
    void* address =
        ::mmap(nullptr, length, protection, MAP_SHARED, object->object->fd, static_cast<off_t>(offset));
    if (address == MAP_FAILED) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto& table = Views();
    std::lock_guard guard(table.lock);
    table.views[reinterpret_cast<uintptr_t>(address)] = View{length, object->object};
    return address;
}

BOOL FlushViewOfFile(LPCVOID address, size_t bytes)
{
    auto& table = Views();
    std::lock_guard guard(table.lock);
    auto at = reinterpret_cast<uintptr_t>(address);
    auto view = table.views.upper_bound(at);
    // upper_bound yields the first view starting after the address, so the one before it is the
    // only candidate, and the address must lie inside its length.
    if (view == table.views.begin() || at >= std::prev(view)->first + std::prev(view)->second.length) {
        SetLastError(ERROR_INVALID_ADDRESS);
        return FALSE;
    }
    --view;
    uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    // msync needs a page-aligned start, so the range is widened down to the page holding the
    // address; mmap returns page-aligned views, so this start stays inside the view.
    uintptr_t start = at - at % page;
    uintptr_t end = bytes == 0 ? view->first + view->second.length : at + bytes;
    if (::msync(reinterpret_cast<void*>(start), end - start, MS_SYNC) != 0) {
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    return TRUE;
}

BOOL UnmapViewOfFile(LPCVOID address)
{
    View view;
    {
        auto& table = Views();
        std::lock_guard guard(table.lock);
        // Only the exact start address returned by MapViewOfFile is found; an address inside a
        // view fails.
        auto found = table.views.find(reinterpret_cast<uintptr_t>(address));
        if (found == table.views.end()) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        // The entry is moved out under the lock and munmap runs after the lock is released; the
        // moved shared pointer is dropped only on return, after the pages are unmapped.
        view = std::move(found->second);
        table.views.erase(found);
    }
    ::munmap(const_cast<void*>(address), view.length);
    return TRUE;
}
