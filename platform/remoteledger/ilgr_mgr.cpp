// The recorded managers of the online-accounting service and the viewers.
#include <remoteledger/ilgr_mgr.h>

#include <string>

#include <win32/call_record.h>

ClILgrMgr* ClILgrMgr::Inst(void*)
{
    static ClILgrMgr manager;
    return &manager;
}

int32_t ClILgrMgr::Init()
{
    layer::RecordCall("ClILgrMgr::Init");
    return 0;
}

int32_t ClILgrMgr::SetLgrSymbol(const char* symbol)
{
    layer::RecordCall(std::string("ClILgrMgr::SetLgrSymbol ") + (symbol ? symbol : ""));
    return 0;
}

void ClILgrMgr::Release()
{
    layer::RecordCall("ClILgrMgr::Release");
}

void ClImageViewerMgr::Release()
{
    layer::RecordCall("ClImageViewerMgr::Release");
}

int32_t ClShohyoViewerMgr::StartImageRemover()
{
    layer::RecordCall("ClShohyoViewerMgr::StartImageRemover");
    return 0;
}

void ClShohyoViewerMgr::Release()
{
    layer::RecordCall("ClShohyoViewerMgr::Release");
}
