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

int32_t ReadStatementsText(int16_t, char** text, int32_t* length)
{
    *text = nullptr;
    *length = 0;
    return 5000;
}

void AttachRule(ClRuleBase& rule)
{
    rule.AttachSetMgr(SetManager());
    const StDATAINFO* selected = DataSetList()->GetSelectedInfo();
    if (selected != nullptr) rule.SetCurDataID(selected->dataId);
    rule.AttachOptLink(OptionLink());
}

}  // namespace corptax::core
