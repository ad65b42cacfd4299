// The core's shared objects, one of each per process.
#include "core_objects.h"

namespace corptax::core {

ClSetMgr* SetManager()
{
    return nullptr;
}

ClSetData* DataSetList()
{
    static ClSetData dataSets;
    return &dataSets;
}

ClSetKamoku* AccountSet()
{
    static ClSetKamoku accounts;
    return &accounts;
}

ClSetGengo* EraSet()
{
    static ClSetGengo eras;
    return &eras;
}

ClOptLink* OptionLink()
{
    return nullptr;
}

}  // namespace corptax::core
