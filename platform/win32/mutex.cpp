// Named mutexes over the named objects: existence only, no ownership.
#include <win32/mutex.h>

#include <win32/error.h>

#include "named_object.h"

namespace {

class MutexObject : public layer::KernelObject {
public:
    explicit MutexObject(std::shared_ptr<layer::detail::NamedObject> object) : object(std::move(object)) {}
    const std::shared_ptr<layer::detail::NamedObject> object;
};

HANDLE Handle(std::shared_ptr<layer::detail::NamedObject> object)
{
    if (!object) return HANDLE();
    DWORD error = GetLastError();
    HANDLE handle = layer::AddHandle(std::make_shared<MutexObject>(std::move(object)));
    SetLastError(error);
    return handle;
}

}  // namespace

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL, LPCSTR name)
{
    if (name == nullptr) return Handle(layer::detail::CreateUnnamedObject(0));
    bool existed = false;
    return Handle(layer::detail::CreateNamedObject(layer::detail::NamedKind::Mutex, name, 0, existed));
}

HANDLE OpenMutexA(DWORD, BOOL, LPCSTR name)
{
    return Handle(layer::detail::OpenNamedObject(layer::detail::NamedKind::Mutex, name));
}

BOOL ReleaseMutex(HANDLE mutex)
{
    if (!layer::IsMutexHandle(mutex)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

namespace layer {

bool IsMutexHandle(HANDLE handle)
{
    return FindKernelObject<MutexObject>(handle) != nullptr;
}

}  // namespace layer
