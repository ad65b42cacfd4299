// The S-mode owner's manager: recorded, with scripted answers.
#include <sharedground/answers.h>
#include <sharedground/copy_mgrs.h>

#include <string>

#include <win32/call_record.h>

int32_t ClSModeOwnerMgr::Initiate()
{
    layer::RecordCall("ClSModeOwnerMgr::Initiate");
    return 0;
}

const char* ClSModeOwnerMgr::GetSmodeCallCmdLineString()
{
    // A string literal, valid for the whole process.
    return "/SMODE";
}

int32_t ClSModeOwnerMgr::EndProcessing()
{
    layer::RecordCall("ClSModeOwnerMgr::EndProcessing");
    return 0;
}

void ClSModeOwnerMgr::Release()
{
    layer::RecordCall("ClSModeOwnerMgr::Release");
}

int32_t ClSModeOwnerMgr::PopSwk_FromChild(StSwkExchangeArea* exchange)
{
    // The area is not touched; only whether it is null is recorded.
    layer::RecordCall(std::string("ClSModeOwnerMgr::PopSwk_FromChild ") + (exchange ? "area" : "null"));
    return 0;
}

int32_t ClSModeOwnerMgr::CloseChild(uintptr_t wParam, intptr_t lParam)
{
    // Both message parameters are recorded in decimal, e.g. "ClSModeOwnerMgr::CloseChild 0 -1";
    // nothing else happens.
    layer::RecordCall("ClSModeOwnerMgr::CloseChild " + std::to_string(wParam) + " " + std::to_string(lParam));
    return 0;
}

int32_t ClSModeOwnerMgr::GetSModeCount()
{
    // The count comes through RecordedAnswer, 0 when nothing is scripted.
    return layer::RecordedAnswer("ClSModeOwnerMgr::GetSModeCount", 0);
}
