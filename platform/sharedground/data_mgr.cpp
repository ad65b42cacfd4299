// The data manager: the process-wide owner of the set manager and of the
// current user's object.
#include <sharedground/data_mgr.h>

namespace {

std::unique_ptr<ClDataMgr>& Instance()
{
    static std::unique_ptr<ClDataMgr> instance;
    return instance;
}

}  // namespace

ClDataMgr* ClDataMgr::Inst(void*)
{
    if (!Instance()) Instance().reset(new ClDataMgr);
    return Instance().get();
}

void ClDataMgr::Release()
{
    Instance().reset();
}

ClSetMgr* ClDataMgr::GetSetMgr()
{
    return &setMgr_;
}

ClSetBase* ClDataMgr::GetSetObject(int32_t kind, int32_t flag)
{
    return setMgr_.GetSetObject(kind, flag);
}

ClSysUser* ClDataMgr::GetSysUserObject()
{
    return &sysUser_;
}
