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

// Attaches a new rule to the set manager, the selected data set and the
// option link, as every rule of the collection is attached.
void AttachRule(ClRuleBase& rule);

}  // namespace corptax::core
