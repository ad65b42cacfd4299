// The B-mode copy's manager: recorded, with scripted answers.
#include <sharedground/answers.h>
#include <sharedground/copy_mgrs.h>

#include <string>

#include <win32/call_record.h>

#include "copy_mgrs_private.h"

int32_t ClBModeChildMgr::Initiate()
{
    // Records the call and always returns 0.
    layer::RecordCall("ClBModeChildMgr::Initiate");
    return 0;
}

int32_t ClBModeChildMgr::GetOwnerStatus()
{
    // Answers from the script without recording anything; returns 0 when nothing is scripted.
    return layer::NextAnswer("ClBModeChildMgr::GetOwnerStatus", 0);
}

int32_t ClBModeChildMgr::Start()
{
    layer::RecordCall("ClBModeChildMgr::Start");
    return 0;
}

// Only the state reaches the record; the text and the other numbers are ignored.
int32_t ClBModeChildMgr::SetAndNotifyProgress(int32_t state, const char*, int32_t, int32_t, int32_t, int32_t,
                                              int32_t)
{
    layer::RecordCall("ClBModeChildMgr::SetAndNotifyProgress " + std::to_string(state));
    return 0;
}

void ClBModeChildMgr::Release()
{
    layer::RecordCall("ClBModeChildMgr::Release");
}

int32_t ClBModeChildMgr::GetStartUpTime()
{
    // With no scripted answer, returns the local time as hhmm, for example 1405 at 14:05.
    return layer::NextAnswer("ClBModeChildMgr::GetStartUpTime", copy_mgrs::ClockHhmm());
}

int32_t ClBModeChildMgr::SetDestWnd(intptr_t destination)
{
    // The destination is recorded as a signed decimal number.
    layer::RecordCall("ClBModeChildMgr::SetDestWnd " + std::to_string(destination));
    return 0;
}

int32_t ClBModeChildMgr::NotifyProgress()
{
    layer::RecordCall("ClBModeChildMgr::NotifyProgress");
    return 0;
}

int32_t ClBModeChildMgr::LoadDMode()
{
    layer::RecordCall("ClBModeChildMgr::LoadDMode");
    return 0;
}

int32_t ClBModeChildMgr::SendEndMessage_ToOwner()
{
    // Both records the call and consumes a scripted answer. With nothing scripted, it records
    // "ClBModeChildMgr::SendEndMessage_ToOwner 0".
    return layer::RecordedAnswer("ClBModeChildMgr::SendEndMessage_ToOwner", 0);
}
