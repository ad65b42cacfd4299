// The bookkeeping core's shared objects as the collection reaches them: the
// set manager, the set objects by kind and the option link of the rules.
#pragma once

#include <ledgerheart/rule_classes.h>
#include <ledgerheart/set_classes.h>

namespace corptax::core {

ClSetMgr* SetManager();
ClSetData* DataSetList();   // set kind 5
ClSetKamoku* AccountSet();  // set kind 1
ClSetGengo* EraSet();       // set kind 13
ClOptLink* OptionLink();

// Attaches a new rule or save object to the set manager, the selected data
// set and the option link, as every such object of the collection is.
template <class Attachable>
void Attach(Attachable& object)
{
    object.AttachSetMgr(SetManager());
    const StDATAINFO* selected = DataSetList()->GetSelectedInfo();
    if (selected != nullptr) object.SetCurDataID(selected->dataId);
    object.AttachOptLink(OptionLink());
}

}  // namespace corptax::core
