// The core's shared objects, reached through the data manager and the link
// manager as every component reaches them.
#include "core_objects.h"

#include <sharedground/data_mgr.h>
#include <sharedground/link_mgr.h>

namespace corptax::core {

ClSetMgr* SetManager()
{
    return ClDataMgr::Inst(nullptr)->GetSetMgr();
}

ClSetData* DataSetList()
{
    return static_cast<ClSetData*>(ClDataMgr::Inst(nullptr)->GetSetObject(5, 1));
}

ClSetKamoku* AccountSet()
{
    return static_cast<ClSetKamoku*>(ClDataMgr::Inst(nullptr)->GetSetObject(1, 1));
}

ClSetGengo* EraSet()
{
    return static_cast<ClSetGengo*>(ClDataMgr::Inst(nullptr)->GetSetObject(13, 0));
}

ClOptLink* OptionLink()
{
    return ClLinkMgr::Inst()->GetOptLink();
}

}  // namespace corptax::core
