// Named kernel objects (file mappings, mutexes) shared by the processes of
// one user: a backing file per object in the runtime folder, held by a shared
// flock per open handle. An object exists while some handle holds its lock;
// a backing file nobody holds (its holders ended or crashed) is stale: it is
// recreated by the next create and ignored (and removed) by an open. Every
// decision is taken under one exclusive lock on "objects.lock", so no two
// processes ever judge the same file at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include <win32/error.h>
#include <win32/handles.h>
#include <win32/types.h>

namespace layer::detail {

enum class NamedKind { Mapping, Mutex };

class NamedObject : public KernelObject {
public:
    NamedObject(int fd, std::filesystem::path file, uint64_t size) : fd(fd), file(std::move(file)), size(size)
    {
    }
    // The last holder in any process removes the backing file.
    ~NamedObject() override;

    const int fd;
    const std::filesystem::path file;  // empty for an unnamed object
    const uint64_t size;
};

// Creates the object or opens the existing one (the last error is then
// ERROR_ALREADY_EXISTS). A new object's backing file is `size` zero bytes.
// Null with the last error set: ERROR_INVALID_NAME for a name holding "/",
// "\" or "..", or that has no UTF-8 form; ERROR_ACCESS_DENIED when the
// runtime folder is refused.
std::shared_ptr<NamedObject> CreateNamedObject(NamedKind kind, LPCSTR name, uint64_t size);

// Opens an existing object; null with ERROR_FILE_NOT_FOUND when none exists.
std::shared_ptr<NamedObject> OpenNamedObject(NamedKind kind, LPCSTR name);

// An object without a name, private to its handles.
std::shared_ptr<NamedObject> CreateUnnamedObject(uint64_t size);

// What a handle of one kind (mapping or mutex) refers to; the kinds stay
// apart, so a mutex handle is never taken for a mapping.
template <NamedKind Kind>
class NamedHandle : public KernelObject {
public:
    explicit NamedHandle(std::shared_ptr<NamedObject> object) : object(std::move(object)) {}
    const std::shared_ptr<NamedObject> object;
};

// A handle to `object` that keeps the last error its create or open set
// (ERROR_ALREADY_EXISTS included); null for a null object.
template <NamedKind Kind>
HANDLE AddNamedHandle(std::shared_ptr<NamedObject> object)
{
    if (!object) return HANDLE();
    DWORD error = GetLastError();
    HANDLE handle = AddHandle(std::make_shared<NamedHandle<Kind>>(std::move(object)));
    SetLastError(error);
    return handle;
}

}  // namespace layer::detail
