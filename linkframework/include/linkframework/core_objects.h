// The bookkeeping core's shared objects as the link components reach them:
// the set manager, the set objects by kind, and the option link that the
// rule and save objects are attached to.
#pragma once

#include <ledgerheart/rule_classes.h>
#include <ledgerheart/set_classes.h>

namespace core {

ClSetMgr* SetManager();
// Null when the set object cannot be had.
ClSetData* DataSetList();
ClSetKamoku* AccountSet();
ClSetBumon* DepartmentSet();
ClSetShohizei* TaxSettingsSet();
ClSetGengo* EraSet();
ClOptLink* OptionLink();

// Attaches a new rule or save object to the set manager, the selected data
// set and the option link, as every such object of a collection is.
template <class Attachable>
void Attach(Attachable& object)
{
    object.AttachSetMgr(SetManager());
    ClSetData* dataSets = DataSetList();
    const StDATAINFO* selected = dataSets != nullptr ? dataSets->GetSelectedInfo() : nullptr;
    if (selected != nullptr) object.SetCurDataID(selected->dataId);
    object.AttachOptLink(OptionLink());
}

}  // namespace core
