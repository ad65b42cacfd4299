// The host mapping of the parallel link and the guest test.
#include "parallel_link_host.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <noticedesk/msg_mgr.h>
#include <settingsvault/sys_env_mgr.h>
#include <win32/error.h>
#include <win32/mapping.h>

namespace {

constexpr char kSource[] = "ParallelLinkDlg";
// Size of every name buffer and of the mapping itself: room for 260 characters and a NUL.
constexpr DWORD kBlock = 261;

// Records the code with its source and line and returns it, so a caller can fail in one statement.
int32_t Failed(int32_t code, int32_t line)
{
    ClMsgMgr::SetLastError(code, kSource, line);
    return code;
}

}  // namespace

ClParallelLinkHost::~ClParallelLinkHost()
{
    Close();
}

int32_t ClParallelLinkHost::BuildName(char* name, const char* suffix)
{
    if (!name) return Failed(-1003, __LINE__);
    std::string edition = layer::EditionNameOfAppType(ClSysEnvMgr::GetAppType());
    // An empty edition drops the suffix as well, so callers see an empty name and answer -1000;
    // for ledgora the host name becomes ledgora_PLINKHOST.
    std::snprintf(name, kBlock, "%s%s", edition.c_str(), edition.empty() ? "" : suffix);
    return 0;
}

int32_t ClParallelLinkHost::GetHostName(char* name)
{
    return BuildName(name, "_PLINKHOST");
}

int32_t ClParallelLinkHost::GetGuestName(char* name)
{
    return BuildName(name, "_PLINKGUEST");
}

int32_t ClParallelLinkHost::CheckGuest(int32_t* noGuest)
{
    if (!noGuest) return Failed(-1003, __LINE__);
    char name[kBlock] = "";
    if (int32_t result = GetGuestName(name); result != 0) return result;
    if (name[0] == '\0') return Failed(-1000, __LINE__);
    HANDLE guest = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name);
    *noGuest = guest ? 0 : 1;
    // Closing the handle right after the test keeps this check from holding the guest mapping
    // alive.
    if (guest) CloseHandle(guest);
    return 0;
}

int32_t ClParallelLinkHost::Open(const char* path)
{
    // Closing first lets a repeated Open replace the mapping rather than keep the old handle open
    // beside the new one.
    Close();
    char name[kBlock] = "";
    if (int32_t result = GetHostName(name); result != 0) return result;
    if (name[0] == '\0') return Failed(-1000, __LINE__);
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBlock, name);
    if (!mapping) return Failed(-1000, __LINE__);
    // Someone else's mapping of this name: writing our path into it would
    // point its readers at our copy, and closing our handle later would not
    // take it away.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mapping);
        return Failed(-1000, __LINE__);
    }
    void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (!view) {
        CloseHandle(mapping);
        return Failed(-1000, __LINE__);
    }
    char block[kBlock] = "";
    // At most 260 path bytes go into the zeroed block, so readers always find a NUL within 261
    // bytes; a null path leaves them an empty string.
    if (path) std::strncpy(block, path, kBlock - 1);
    std::memcpy(view, block, kBlock);
    FlushViewOfFile(view, kBlock);
    UnmapViewOfFile(view);
    // Only the handle is kept; the bytes just written stay readable for as long as the mapping
    // object lives, and holding this handle keeps it alive.
    mapping_ = mapping;
    return 0;
}

void ClParallelLinkHost::Close()
{
    if (!mapping_) return;
    CloseHandle(mapping_);
    mapping_ = HANDLE();
}
