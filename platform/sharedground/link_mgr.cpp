// The link manager and its option link.
#include <sharedground/link_mgr.h>

#include <memory>

namespace {

std::unique_ptr<ClLinkMgr>& LinkMgrInstance()
{
    static std::unique_ptr<ClLinkMgr> instance;
    return instance;
}

}  // namespace

ClLinkMgr* ClLinkMgr::Inst()
{
    // Made on first use and made again after Release, so a manager pointer from before Release is
    // no longer valid.
    if (!LinkMgrInstance()) LinkMgrInstance().reset(new ClLinkMgr);
    return LinkMgrInstance().get();
}

void ClLinkMgr::Release()
{
    LinkMgrInstance().reset();
}

ClOptLink* ClLinkMgr::GetOptLink()
{
    // Independent of the manager object, so Release leaves it in place.
    static ClOptLink optLink;
    return &optLink;
}
