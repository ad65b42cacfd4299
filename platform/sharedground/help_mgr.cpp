// The recorded help manager.
#include <sharedground/help_mgr.h>

#include <string>

#include <sharedground/answers.h>
#include <win32/call_record.h>

ClHelpMgr* ClHelpMgr::Inst()
{
    static ClHelpMgr manager;
    return &manager;
}

int32_t ClHelpMgr::DispTopic(const char* helpFile, const char* topic)
{
    // A null help file is recorded as empty text and a null topic as "-"; the answer is the next
    // scripted one, else 0.
    layer::RecordCall(std::string("ClHelpMgr::DispTopic ") + (helpFile ? helpFile : "") + " " +
                      (topic ? topic : "-"));
    return layer::NextAnswer("ClHelpMgr::DispTopic", 0);
}
