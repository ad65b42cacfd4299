// The link manager and its option link.
#include <sharedground/link_mgr.h>

#include <memory>

namespace {

std::unique_ptr<ClLinkMgr>& Instance()
{
    static std::unique_ptr<ClLinkMgr> instance;
    return instance;
}

}  // namespace

ClLinkMgr* ClLinkMgr::Inst()
{
    if (!Instance()) Instance().reset(new ClLinkMgr);
    return Instance().get();
}

void ClLinkMgr::Release()
{
    Instance().reset();
}

ClOptLink* ClLinkMgr::GetOptLink()
{
    static ClOptLink optLink;
    return &optLink;
}
