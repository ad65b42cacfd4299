// The exit manager's confirmation setting.
#include <sharedground/end_mgr.h>

#include <string>

#include <win32/call_record.h>

namespace {

int32_t& Confirm()
{
    static int32_t confirm = 1;
    return confirm;
}

}  // namespace

ClEndMgr* ClEndMgr::Inst()
{
    static ClEndMgr manager;
    return &manager;
}

void ClEndMgr::SetExecExitConfirmMsg(int32_t confirm)
{
    layer::RecordCall("ClEndMgr::SetExecExitConfirmMsg " + std::to_string(confirm));
    Confirm() = confirm;
}

int32_t ClEndMgr::GetExecExitConfirmMsg()
{
    return Confirm();
}
