// The S-mode copy's manager: recorded, with scripted answers.
#include <sharedground/answers.h>
#include <sharedground/copy_mgrs.h>

#include <string>

#include <win32/call_record.h>

#include "copy_mgrs_private.h"

int32_t ClSModeChildMgr::Initiate()
{
    // Only records the call.
    layer::RecordCall("ClSModeChildMgr::Initiate");
    return 0;
}

int32_t ClSModeChildMgr::GetOwnerStatus()
{
    // The scripted answer, 0 when none; this call is not recorded.
    return layer::NextAnswer("ClSModeChildMgr::GetOwnerStatus", 0);
}

int32_t ClSModeChildMgr::Start()
{
    layer::RecordCall("ClSModeChildMgr::Start");
    return 0;
}

void ClSModeChildMgr::Release()
{
    layer::RecordCall("ClSModeChildMgr::Release");
}

int32_t ClSModeChildMgr::GetStartUpTime()
{
    // When nothing is scripted, the answer is the value of copy_mgrs::ClockHhmm().
    return layer::NextAnswer("ClSModeChildMgr::GetStartUpTime", copy_mgrs::ClockHhmm());
}

int32_t ClSModeChildMgr::PopSwk_FromOwner(StSwkExchangeArea* exchange)
{
    // The area is neither read nor written; only whether it is null is recorded.
    layer::RecordCall(std::string("ClSModeChildMgr::PopSwk_FromOwner ") + (exchange ? "area" : "null"));
    return 0;
}

int32_t ClSModeChildMgr::SendEndMessage_ToOwner()
{
    // Answer comes through RecordedAnswer with a default of 0, unlike GetOwnerStatus, which uses
    // NextAnswer.
    return layer::RecordedAnswer("ClSModeChildMgr::SendEndMessage_ToOwner", 0);
}
