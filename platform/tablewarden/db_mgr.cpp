// The management database's place, in Windows form.
#include <tablewarden/db_mgr.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include <ledgerheart/store_access.h>
#include <win32/call_record.h>
#include <win32/path_map.h>

namespace {

// Room in the caller's buffer, including the terminating NUL.
constexpr size_t kPathBuffer = 261;

std::unique_ptr<ClDBMgr>& Instance()
{
    static std::unique_ptr<ClDBMgr> instance;
    return instance;
}

}  // namespace

int32_t ClSysDB::GetDBPath(char* path)
{
    if (path == nullptr) return -1003;
    path[0] = '\0';
    std::optional<std::string> windows = layer::ToWindowsPath(layer::ManagementDatabase());
    // A path with no Windows form, or one longer than 260 characters, returns -1000 and leaves
    // path empty.
    if (!windows || windows->size() >= kPathBuffer) return -1000;
    std::memcpy(path, windows->c_str(), windows->size() + 1);
    return 0;
}

ClDBMgr* ClDBMgr::Inst()
{
    if (!Instance()) Instance().reset(new ClDBMgr);
    return Instance().get();
}

void ClDBMgr::Release()
{
    layer::RecordCall("ClDBMgr::Release");
    Instance().reset();
}

ClSysDB* ClDBMgr::GetSysDB(int32_t database)
{
    // Only -1 names the system database. Any other number gives null.
    return database == -1 ? &sysDB_ : nullptr;
}
