// grouptaxbridge: the corporation-tax program built for group tax
// consolidation (business code RC25, [ProgramLevel] key GC34, its own
// settings file).
#include <linkframework/component_row.h>

#include "control_krhj21.h"
#include "resource.h"

corptax::ClControlKRHJ21 theApp(kGroupTaxBridge);
const layer::ResourceRegistration kResources(corptax::StringTable(), corptax::DialogTable());
