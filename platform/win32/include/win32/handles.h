// Kernel handles: files, mappings, mutexes, processes, threads, finds,
// registry keys and modules share one per-process table.
//
// Representation: a handle is a 32-bit value from 0x10000 upwards, never
// reused while the process lives (values run out only after some two billion
// handles). 0 and INVALID_HANDLE_VALUE (0xFFFFFFFF) are never handed out.
// The table holds a shared reference to the object behind each value; the
// object is destroyed when its last handle is closed and nothing else (a
// mapped view, say) still refers to it.
#pragma once

#include <cstdint>
#include <memory>

#include <win32/types.h>

// Closes any kernel handle; FALSE with ERROR_INVALID_HANDLE for an unknown one.
BOOL CloseHandle(HANDLE handle);

namespace layer {

// What a kernel handle refers to. Each kind derives its own object.
class KernelObject {
public:
    virtual ~KernelObject() = default;
};

// A new handle value for `object`.
uint32_t AddKernelHandle(std::shared_ptr<KernelObject> object);

// The object behind a value, or null for an unknown value.
std::shared_ptr<KernelObject> FindKernelHandle(uint32_t value);

// Removes a value from the table; false when it is unknown.
bool RemoveKernelHandle(uint32_t value);

// The object of kind T behind a handle, or null when the handle is unknown or
// of another kind.
template <class T>
std::shared_ptr<T> FindKernelObject(uint32_t value)
{
    return std::dynamic_pointer_cast<T>(FindKernelHandle(value));
}

template <class T>
std::shared_ptr<T> FindKernelObject(HANDLE handle)
{
    return FindKernelObject<T>(handle.value);
}

inline HANDLE AddHandle(std::shared_ptr<KernelObject> object)
{
    return HANDLE(AddKernelHandle(std::move(object)));
}

}  // namespace layer
