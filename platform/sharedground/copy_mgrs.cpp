// The recorded copy-instance managers.
#include <sharedground/answers.h>
#include <sharedground/copy_mgrs.h>

#include <string>

#include <win32/call_record.h>
#include <win32/clock.h>

namespace {

// hhmm of the clock now.
int32_t Now()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    // For example, 9:07 gives 907.
    return now.wHour * 100 + now.wMinute;
}

// Records only the bare call name. These calls always return 0 and consume no scripted answer.
int32_t Recorded(const char* call)
{
    layer::RecordCall(call);
    return 0;
}

}  // namespace

int32_t ClSModeOwnerMgr::Initiate()
{
    return Recorded("ClSModeOwnerMgr::Initiate");
}
const char* ClSModeOwnerMgr::GetSmodeCallCmdLineString()
{
    // Returns a fixed switch and records nothing.
    return "/SMODE";
}
int32_t ClSModeOwnerMgr::EndProcessing()
{
    return Recorded("ClSModeOwnerMgr::EndProcessing");
}
void ClSModeOwnerMgr::Release()
{
    Recorded("ClSModeOwnerMgr::Release");
}

int32_t ClSModeChildMgr::Initiate()
{
    return Recorded("ClSModeChildMgr::Initiate");
}
int32_t ClSModeChildMgr::GetOwnerStatus()
{
    // Scripted but not recorded; returns 0 when nothing is scripted.
    return layer::NextAnswer("ClSModeChildMgr::GetOwnerStatus", 0);
}
int32_t ClSModeChildMgr::Start()
{
    return Recorded("ClSModeChildMgr::Start");
}
void ClSModeChildMgr::Release()
{
    Recorded("ClSModeChildMgr::Release");
}

int32_t ClBModeOwnerMgr::Initiate()
{
    return Recorded("ClBModeOwnerMgr::Initiate");
}
const char* ClBModeOwnerMgr::GetBmodeCallCmdLineString()
{
    return "/BMODE";
}
int32_t ClBModeOwnerMgr::EndProcessing()
{
    return Recorded("ClBModeOwnerMgr::EndProcessing");
}
void ClBModeOwnerMgr::Release()
{
    Recorded("ClBModeOwnerMgr::Release");
}

int32_t ClBModeChildMgr::Initiate()
{
    return Recorded("ClBModeChildMgr::Initiate");
}
int32_t ClBModeChildMgr::GetOwnerStatus()
{
    return layer::NextAnswer("ClBModeChildMgr::GetOwnerStatus", 0);
}
int32_t ClBModeChildMgr::Start()
{
    return Recorded("ClBModeChildMgr::Start");
}
int32_t ClBModeChildMgr::SetAndNotifyProgress(int32_t state, const char*, int32_t, int32_t, int32_t, int32_t,
                                              int32_t)
{
    // Only the state reaches the record.
    layer::RecordCall("ClBModeChildMgr::SetAndNotifyProgress " + std::to_string(state));
    return 0;
}
void ClBModeChildMgr::Release()
{
    Recorded("ClBModeChildMgr::Release");
}

int32_t ClSModeChildMgr::GetStartUpTime()
{
    // With no scripted answer, the clock's hhmm is returned, so the result changes with the time
    // of day.
    return layer::NextAnswer("ClSModeChildMgr::GetStartUpTime", Now());
}

int32_t ClBModeChildMgr::GetStartUpTime()
{
    return layer::NextAnswer("ClBModeChildMgr::GetStartUpTime", Now());
}
