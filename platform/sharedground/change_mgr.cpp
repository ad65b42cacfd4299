// The change manager's subjects, made on first use and kept for the process.
#include <sharedground/change_mgr.h>

#include <map>
#include <memory>
#include <string>

#include <win32/call_record.h>

int32_t ClChangeSubject::Notify(int32_t code, void*)
{
    // Records the subject's number and the code; the data pointer is ignored.
    layer::RecordCall("ClChangeMgr::Notify " + std::to_string(number_) + " " + std::to_string(code));
    return 0;
}

ClChangeMgr* ClChangeMgr::Inst()
{
    static ClChangeMgr manager;
    return &manager;
}

ClChangeSubject* ClChangeMgr::GetSubject(int32_t number)
{
    // Allocated once and never deleted, so subject pointers stay valid even during static
    // destruction.
    static auto* subjects = new std::map<int32_t, std::unique_ptr<ClChangeSubject>>();
    auto& subject = (*subjects)[number];
    // The first request for a number builds its subject; later requests get that same object.
    if (!subject) subject = std::make_unique<ClChangeSubject>(number);
    return subject.get();
}
