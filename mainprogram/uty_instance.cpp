// The single-instance guard's mapping and mutex.
#include "uty_instance.h"

#include <win32/error.h>
#include <win32/mapping.h>
#include <win32/mutex.h>
#include <win32/security.h>

namespace {

// The mapping's size in bytes, passed as the low size word.
constexpr DWORD kMappingSize = 256;
constexpr DWORD kMutexModifyState = 0x0001;
// Room for the list header and the one access-allowed entry that CreateMutex adds.
constexpr DWORD kAccessListSize = 64;

}  // namespace

int32_t ClUtyInstance::ExistsMapping(const char* name)
{
    // Opening succeeds only when a mapping of that name exists; the handle is closed at once, so
    // the check keeps no hold on it.
    HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name);
    if (!mapping) return 0;
    CloseHandle(mapping);
    return 1;
}

int32_t ClUtyInstance::ProbeMutex(const char* name)
{
    // With the gate closed the result is 0, the same as when no mutex exists.
    if (!IsSecurityAvailable()) return 0;
    SECURITY_DESCRIPTOR descriptor;
    if (!InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION)) return -1;
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
    if (!mutex) return -1;
    // CreateMutexA opens an existing mutex of that name and sets ERROR_ALREADY_EXISTS, so the code
    // is read before CloseHandle can change it.
    bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    CloseHandle(mutex);
    return existed ? 1 : 0;
}

int32_t ClUtyInstance::CreateMapping(const char* name, HANDLE* mapping)
{
    // The out is cleared first so every failing path leaves it null.
    if (mapping) *mapping = HANDLE();
    // INVALID_HANDLE_VALUE makes a mapping backed by the paging file rather than by a file on
    // disk.
    HANDLE made = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kMappingSize, name);
    if (!made) return -1;
    // An existing mapping of that name counts as failure: this handle to it is closed and -1
    // returned.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(made);
        return -1;
    }
    if (mapping) *mapping = made;
    return 0;
}

int32_t ClUtyInstance::CreateMutex(const char* name, HANDLE* mutex, void** accessList)
{
    if (mutex) *mutex = HANDLE();
    if (accessList) *accessList = nullptr;
    if (!IsSecurityAvailable()) return 0;
    // The authenticated users (S-1-5-11) may wait on the mutex and release it.
    SECURITY_DESCRIPTOR descriptor;
    SID_IDENTIFIER_AUTHORITY ntAuthority{{0, 0, 0, 0, 0, 5}};
    PSID users = nullptr;
    if (!InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !AllocateAndInitializeSid(&ntAuthority, 1, SECURITY_AUTHENTICATED_USER_RID, 0, 0, 0, 0, 0, 0, 0,
                                  &users))
        return -1;
    auto* list = static_cast<ACL*>(LocalAlloc(LPTR, kAccessListSize));
    bool built = list && InitializeAcl(list, kAccessListSize, ACL_REVISION) &&
                 AddAccessAllowedAce(list, ACL_REVISION, SYNCHRONIZE | kMutexModifyState, users) &&
                 SetSecurityDescriptorDacl(&descriptor, TRUE, list, FALSE);
    // The SID can be freed once the entry is added, since AddAccessAllowedAce copies it into the
    // list.
    FreeSid(users);
    if (!built) {
        LocalFree(list);
        return -1;
    }
    SECURITY_ATTRIBUTES attributes;
    attributes.nLength = sizeof attributes;
    attributes.lpSecurityDescriptor = &descriptor;
    attributes.bInheritHandle = FALSE;
    HANDLE made = CreateMutexA(&attributes, FALSE, name);
    if (!made) {
        LocalFree(list);
        return -1;
    }
    // An existing mutex still hands back its handle and list, so the caller must pass both to
    // CloseMutex even on -1.
    bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    if (mutex) *mutex = made;
    if (accessList) *accessList = list;
    return existed ? -1 : 0;
}

void ClUtyInstance::CloseMapping(HANDLE mapping)
{
    // Null handles are skipped, so the cleared outs of a failed create can be passed straight
    // back.
    if (mapping) CloseHandle(mapping);
}

void ClUtyInstance::CloseMutex(HANDLE mutex, void* accessList)
{
    if (mutex) CloseHandle(mutex);
    if (accessList) LocalFree(accessList);
}

BOOL ClUtyInstance::IsSecurityAvailable()
{
    OSVERSIONINFOEXA version{};
    version.dwOSVersionInfoSize = sizeof version;
    // If the version cannot be read, the gate stays closed.
    if (!GetVersionExA(&version)) return FALSE;
    return IsSecurityAvailable(version);
}

BOOL ClUtyInstance::IsSecurityAvailable(const OSVERSIONINFOEXA& version)
{
    // For example, 5.0 gives FALSE and 5.1 gives TRUE, while any NT version with the terminal
    // suite bit gives FALSE.
    if (version.dwMajorVersion < 5) return FALSE;
    if (version.dwMajorVersion == 5 && version.dwMinorVersion == 0) return FALSE;
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT && (version.wSuiteMask & VER_SUITE_TERMINAL))
        return FALSE;
    return TRUE;
}
