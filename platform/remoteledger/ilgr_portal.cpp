// The online-accounting service's calls of the portal command: recorded,
// with scripted answers where the command decides by them.
#include <remoteledger/ilgr_mgr.h>

#include <string>

#include <sharedground/answers.h>
#include <win32/call_record.h>

int32_t ClILgrMgr::IsAuthenticated()
{
    layer::RecordCall("ClILgrMgr::IsAuthenticated");
    return layer::NextAnswer("ClILgrMgr::IsAuthenticated", 0);
}

void ClILgrMgr::SetParentWnd(CWnd* parent)
{
    layer::RecordCall(std::string("ClILgrMgr::SetParentWnd ") + (parent ? "window" : "none"));
}

void ClILgrMgr::SetProgressWindowText(const char* text)
{
    layer::RecordCall(std::string("ClILgrMgr::SetProgressWindowText ") + (text ? text : ""));
}

int32_t ClILgrMgr::SetIkkatuKengen()
{
    layer::RecordCall("ClILgrMgr::SetIkkatuKengen");
    return layer::NextAnswer("ClILgrMgr::SetIkkatuKengen", 0);
}

int32_t ClILgrMgr::OpenPortalURL()
{
    layer::RecordCall("ClILgrMgr::OpenPortalURL");
    return 0;
}
