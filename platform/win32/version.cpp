// The fixed answer to the version question: NT 6.1, suite mask 0.
#include <win32/version.h>

#include <cstring>

#include <win32/error.h>

// Answers version queries with fixed values: NT 6.1 build 7601, a workstation with no service
// pack. The overload for the extended structure hands its pointer to the basic one, which fills
// the extra fields only when the declared size names the extended structure.
BOOL GetVersionExA(OSVERSIONINFOEXA* info)
{
    return GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(info));
}

BOOL GetVersionExA(OSVERSIONINFOA* info)
{
    // Any other size, including 0 left by a caller, fails before anything is written.
    if (info == nullptr || (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA) &&
                            info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXA))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->dwMajorVersion = 6;
    info->dwMinorVersion = 1;
    info->dwBuildNumber = 7601;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
    if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA)) {
        auto* extended = reinterpret_cast<OSVERSIONINFOEXA*>(info);
        extended->wServicePackMajor = 0;
        extended->wServicePackMinor = 0;
        extended->wSuiteMask = 0;
        extended->wProductType = VER_NT_WORKSTATION;
        extended->wReserved = 0;
    }
    return TRUE;
}
