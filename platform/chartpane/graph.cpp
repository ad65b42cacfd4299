// The recorded graph library.
#include <chartpane/graph.h>

#include <string>

#include <win32/call_record.h>

// Records only whether a member was given, never its address; always answers 0.
int32_t InitCGraphDLL(void* member)
{
    layer::RecordCall(std::string("InitCGraphDLL ") + (member ? "member" : "null"));
    return 0;
}
