// A read of the books that failed: the run ends with the message the system
// shows for a failed data access, whatever it was reading.
#include <ledgerheart/result_codes.h>
#include <mfc/stop_request.h>
#include <noticedesk/msg_mgr.h>

#include "control_krs35.h"

namespace consumptiontax {

void ClControlKRS35::NoteReadFailure(int32_t code)
{
    if (code != 0 && readFailure_ == 0) readFailure_ = code;
}

BOOL ClControlKRS35::ReadFailed()
{
    if (readFailure_ == 0) return FALSE;
    // The core fails with negative codes; any other is still a failure.
    int32_t code = readFailure_ < 0 ? readFailure_ : ledgerheart::kFailure;
    // A run stopped by a signal ends without a word, as every failure does.
    ClMsgMgr::CheckFatalErrorWithMsg(code, -1, layer::StopRequested() ? 0 : 1, HWND());
    completionStatus = 2;
    return TRUE;
}

}  // namespace consumptiontax
