// Security calls accepted and ignored: named objects are per user and the
// layer never loosens Linux permissions.
#include <win32/security.h>

#include <cstdlib>
#include <cstring>

BOOL InitializeSecurityDescriptor(PSECURITY_DESCRIPTOR, DWORD)
{
    return TRUE;
}

BOOL SetSecurityDescriptorDacl(PSECURITY_DESCRIPTOR, BOOL, PACL, BOOL)
{
    return TRUE;
}

BOOL AllocateAndInitializeSid(SID_IDENTIFIER_AUTHORITY*, BYTE, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                              DWORD, DWORD, PSID* sid)
{
    // A small real block, so FreeSid and GetLengthSid have something to act on.
    if (sid) *sid = std::calloc(1, 12);
    return TRUE;
}

PSID FreeSid(PSID sid)
{
    std::free(sid);
    return nullptr;
}

DWORD GetLengthSid(PSID)
{
    return 12;
}

BOOL InitializeAcl(PACL, DWORD, DWORD)
{
    return TRUE;
}

BOOL AddAccessAllowedAce(PACL, DWORD, DWORD, PSID)
{
    return TRUE;
}

LPVOID LocalAlloc(UINT flags, size_t bytes)
{
    void* memory = std::malloc(bytes == 0 ? 1 : bytes);
    if (memory && (flags & LPTR)) std::memset(memory, 0, bytes);
    return memory;
}

LPVOID LocalFree(LPVOID memory)
{
    std::free(memory);
    return nullptr;
}
