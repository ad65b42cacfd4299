// The recorded print manager.
#include <presswarden/prn_mgr.h>

#include <string>

#include <win32/call_record.h>

// Records only whether member is null and the frame number, for example "InitClPrnMgrDLL member
// 128"; the address itself is not stored, and the answer is always 0.
int32_t InitClPrnMgrDLL(void* member, int32_t frameResource)
{
    layer::RecordCall(std::string("InitClPrnMgrDLL ") + (member ? "member " : "null ") +
                      std::to_string(frameResource));
    return 0;
}

int32_t ClPrnMgr::EnablePrevWnd()
{
    layer::RecordCall("ClPrnMgr::EnablePrevWnd");
    return 0;
}

void ClPrnMgr::Release()
{
    layer::RecordCall("ClPrnMgr::Release");
}

void ClPrnLogMgr::Release()
{
    layer::RecordCall("ClPrnLogMgr::Release");
}
