// The menu manager's task names, read from the program's string table.
#include <sharedground/menu_mgr.h>

#include <memory>
#include <string>

#include <mfc/resources.h>

namespace {

std::unique_ptr<ClMenuMgr>& Instance()
{
    static std::unique_ptr<ClMenuMgr> instance;
    return instance;
}

}  // namespace

ClMenuMgr* ClMenuMgr::Inst()
{
    if (!Instance()) Instance().reset(new ClMenuMgr);
    return Instance().get();
}

void ClMenuMgr::Release()
{
    Instance().reset();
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
