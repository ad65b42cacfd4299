// The menu manager's task names, read from the program's string table, and
// its menu records, read from the books.
#include <sharedground/menu_mgr.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include <ledgerheart/store_access.h>
#include <mfc/resources.h>
#include <sharedground/task_mgr.h>
#include <win32/call_record.h>

namespace {

std::unique_ptr<ClMenuMgr>& MenuMgrInstance()
{
    static std::unique_ptr<ClMenuMgr> instance;
    return instance;
}

}  // namespace

ClMenuMgr* ClMenuMgr::Inst()
{
    if (!MenuMgrInstance()) MenuMgrInstance().reset(new ClMenuMgr);
    return MenuMgrInstance().get();
}

void ClMenuMgr::Release()
{
    MenuMgrInstance().reset();
}

const char* ClMenuMgr::GetFuncName(int32_t group, int32_t task)
{
    static std::string name;
    name.clear();
    auto text = layer::FindStringResource(static_cast<UINT>(group * 256 + task));
    if (text) {
        size_t first = text->find('\n');
        size_t second = first == std::string::npos ? std::string::npos : text->find('\n', first + 1);
        if (second != std::string::npos) name = text->substr(second + 1);
    }
    return name.c_str();
}

const StMNKINFO* ClMenuMgr::GetMenuInfo(int32_t group, int32_t task)
{
    static StMNKINFO record;
    std::memset(&record, 0, sizeof record);
    bool listed = false;
    int64_t rightsKey = 0;
    int64_t secondKey = 0;
    int32_t found = layer::ReadMenuKeys(group, task, listed, rightsKey, secondKey);
    if (found == 5000 && !listed && ClTaskMgr::FindRow(group, task)) {
        rightsKey = DefaultRightsKey(group, task);
        found = 0;
    }
    if (found != 0) return nullptr;
    record.group = group;
    record.task = task;
    record.rightsKey = static_cast<int32_t>(rightsKey);
    record.secondKey = static_cast<int32_t>(secondKey);
    const char* name = GetFuncName(group, task);
    std::memcpy(record.name, name, std::min(std::strlen(name), sizeof record.name - 1));
    return &record;
}

// The frame asks for this before its menu opens (0, 0), the portal after
// the rights changed (1); the menu states come from the update handlers,
// so the call is only recorded.
int32_t ClMenuMgr::ReLoadMenu(int32_t flag, int32_t second)
{
    layer::RecordCall("ClMenuMgr::ReLoadMenu " + std::to_string(flag) + " " + std::to_string(second));
    return 0;
}
