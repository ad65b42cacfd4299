// The dialog-based view of the in-house screens.
#include <sharedground/type1_view.h>

#include <win32/call_record.h>

ClType1View::ClType1View(UINT templateId, CWnd* parent) : ClBackyardBase(templateId, parent) {}

int32_t ClType1View::Init(CWnd* parent)
{
    layer::RecordCall(parent ? "ClType1View::Init window" : "ClType1View::Init null");
    parentView_ = parent;
    return 0;
}
