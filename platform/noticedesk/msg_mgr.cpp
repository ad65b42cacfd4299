// The manager object and the last-error record of the process.
#include <noticedesk/msg_mgr.h>

#include <memory>

#include <win32/call_record.h>

namespace {

std::unique_ptr<ClMsgMgr>& Instance()
{
    static std::unique_ptr<ClMsgMgr> instance;
    return instance;
}

// Kept apart from the manager object: a failure recorded before Inst() or
// after Release() is still the last error.
layer::RecordedError& Record()
{
    static layer::RecordedError record;
    return record;
}

}  // namespace

ClMsgMgr* ClMsgMgr::Inst()
{
    if (!Instance()) Instance().reset(new ClMsgMgr);
    return Instance().get();
}

void ClMsgMgr::Release()
{
    layer::RecordCall("ClMsgMgr::Release");
    Instance().reset();
}

int32_t ClMsgMgr::SetLastError(int32_t code, const char* source, int32_t line)
{
    return SetLastError(code, 0, nullptr, source, line);
}

int32_t ClMsgMgr::SetLastError(int32_t code, int32_t status, const char* source, int32_t line)
{
    return SetLastError(code, status, nullptr, source, line);
}

int32_t ClMsgMgr::SetLastError(int32_t code, int32_t status, const char* text, const char* source,
                               int32_t line)
{
    if (code == 0) {
        Record() = layer::RecordedError{};
        return 0;
    }
    Record() = layer::RecordedError{code, status, text ? text : "", source ? source : "", line};
    return code;
}

namespace layer {

RecordedError LastRecordedError()
{
    return Record();
}

}  // namespace layer
