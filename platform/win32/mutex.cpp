// Named mutexes over the named objects: existence only, no ownership.
#include <win32/mutex.h>

#include <win32/error.h>

#include "named_object.h"

namespace {

using layer::detail::AddNamedHandle;
using layer::detail::NamedKind;

}  // namespace

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL, LPCSTR name)
{
    // A null name gives an unnamed memory object of size 0, private to its handles; a named one
    // gets a 0-byte backing file.
    if (name == nullptr) return AddNamedHandle<NamedKind::Mutex>(layer::detail::CreateUnnamedObject(0));
    return AddNamedHandle<NamedKind::Mutex>(layer::detail::CreateNamedObject(NamedKind::Mutex, name, 0));
}

HANDLE OpenMutexA(DWORD, BOOL, LPCSTR name)
{
    // Access rights and inheritance are ignored.
    return AddNamedHandle<NamedKind::Mutex>(layer::detail::OpenNamedObject(NamedKind::Mutex, name));
}

BOOL ReleaseMutex(HANDLE mutex)
{
    // No owner is tracked, so any mutex handle releases successfully; only handles of other kinds
    // fail.
    if (!layer::IsMutexHandle(mutex)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

namespace layer {

bool IsMutexHandle(HANDLE handle)
{
    return FindKernelObject<detail::NamedHandle<NamedKind::Mutex>>(handle) != nullptr;
}

}  // namespace layer
