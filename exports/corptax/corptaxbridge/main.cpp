// corptaxbridge: the corporation-tax link component (business code HJ21).
#include <linkframework/component_row.h>

#include "control_krhj21.h"
#include "resource.h"

corptax::ClControlKRHJ21 theApp(kCorpTaxBridge);
const layer::ResourceRegistration kResources(corptax::StringTable(), corptax::DialogTable());
