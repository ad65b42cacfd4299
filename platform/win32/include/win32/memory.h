// Memory the core hands to its callers (freed with CoTaskMemFree) and the
// 32-bit stand-ins for pointers that byte records carry at fixed offsets.
#pragma once

#include <cstddef>
#include <cstdint>

#include <win32/types.h>

// Over malloc/free; CoTaskMemFree(nullptr) is harmless.
void* CoTaskMemAlloc(size_t bytes);
void CoTaskMemFree(void* block);

namespace layer {

// A record laid out for a 32-bit system has 4 bytes for a pointer. The
// process-wide table hands out a non-zero 32-bit value for a pointer, not
// reused while it is registered; unknown or released values resolve to null.
uint32_t RegisterPtr(const void* pointer);
void* ResolvePtr(uint32_t value);
void ReleasePtr(uint32_t value);

// An owned object handed through a record: registered with the function
// that deletes it. Whoever takes it calls DeleteOwnedPtr (the deleter runs
// once and the value is released); a value not owned, or taken already,
// does nothing there. TakeOwnedPtr releases the value and hands the object
// over without deleting it (null when the value is not owned).
uint32_t RegisterOwnedPtr(void* pointer, void (*deleter)(void*));
void DeleteOwnedPtr(uint32_t value);
void* TakeOwnedPtr(uint32_t value);

// Registers a pointer for the lifetime of a scope.
class ScopedPtr32 {
public:
    explicit ScopedPtr32(const void* pointer) : value_(RegisterPtr(pointer)) {}
    ~ScopedPtr32() { ReleasePtr(value_); }
    ScopedPtr32(const ScopedPtr32&) = delete;
    ScopedPtr32& operator=(const ScopedPtr32&) = delete;
    uint32_t value() const { return value_; }

private:
    uint32_t value_;
};

}  // namespace layer
