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

// A saved statement text of the selected data set: 0 and a text the caller
// frees with CoTaskMemFree, else a failure code (the text may still be set).
int32_t ReadStatementsText(int16_t kind, char** text, int32_t* length);

// Attaches a new rule to the set manager, the selected data set and the
// option link, as every rule of the collection is attached.
void AttachRule(ClRuleBase& rule);

}  // namespace corptax::core
