// The copy managers' calls that the main frame makes when a copy ends, pings
// or reports: recorded for tests and transcripts.
#include <sharedground/answers.h>
#include <sharedground/copy_mgrs.h>

#include <string>

#include <win32/call_record.h>

namespace {

// Records the given line and always returns 0; none of these calls consumes a scripted answer.
int32_t RecordedFrameCall(std::string call)
{
    layer::RecordCall(std::move(call));
    return 0;
}

}  // namespace

int32_t ClSModeOwnerMgr::PopSwk_FromChild(StSwkExchangeArea* exchange)
{
    // The exchange area appears only as "area" or "null", so the record does not depend on
    // addresses.
    return RecordedFrameCall(std::string("ClSModeOwnerMgr::PopSwk_FromChild ") + (exchange ? "area" : "null"));
}
int32_t ClSModeOwnerMgr::CloseChild(uintptr_t wParam, intptr_t lParam)
{
    // Both message values are recorded in decimal, with lParam keeping its sign.
    return RecordedFrameCall("ClSModeOwnerMgr::CloseChild " + std::to_string(wParam) + " " +
                             std::to_string(lParam));
}
int32_t ClSModeChildMgr::PopSwk_FromOwner(StSwkExchangeArea* exchange)
{
    return RecordedFrameCall(std::string("ClSModeChildMgr::PopSwk_FromOwner ") + (exchange ? "area" : "null"));
}
int32_t ClBModeOwnerMgr::CloseChild()
{
    return RecordedFrameCall("ClBModeOwnerMgr::CloseChild");
}
int32_t ClBModeChildMgr::SetDestWnd(intptr_t destination)
{
    // The destination is recorded as a signed decimal number.
    return RecordedFrameCall("ClBModeChildMgr::SetDestWnd " + std::to_string(destination));
}
int32_t ClBModeChildMgr::NotifyProgress()
{
    return RecordedFrameCall("ClBModeChildMgr::NotifyProgress");
}
int32_t ClBModeChildMgr::LoadDMode()
{
    return RecordedFrameCall("ClBModeChildMgr::LoadDMode");
}
