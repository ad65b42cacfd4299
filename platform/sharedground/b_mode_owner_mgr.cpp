// The B-mode owner's manager: recorded, with scripted answers.
#include <sharedground/answers.h>
#include <sharedground/copy_mgrs.h>

#include <win32/call_record.h>

int32_t ClBModeOwnerMgr::Initiate()
{
    layer::RecordCall("ClBModeOwnerMgr::Initiate");
    return 0;
}

const char* ClBModeOwnerMgr::GetBmodeCallCmdLineString()
{
    // Returns a fixed switch; the call is neither recorded nor scripted.
    return "/BMODE";
}

int32_t ClBModeOwnerMgr::EndProcessing()
{
    layer::RecordCall("ClBModeOwnerMgr::EndProcessing");
    return 0;
}

void ClBModeOwnerMgr::Release()
{
    layer::RecordCall("ClBModeOwnerMgr::Release");
}

int32_t ClBModeOwnerMgr::CloseChild()
{
    layer::RecordCall("ClBModeOwnerMgr::CloseChild");
    return 0;
}

int32_t ClBModeOwnerMgr::GetChildStatus()
{
    // The only method here whose result can be scripted. The answer given, including the fallback
    // 0, is recorded after the name.
    return layer::RecordedAnswer("ClBModeOwnerMgr::GetChildStatus", 0);
}
