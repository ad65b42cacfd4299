// corptaxbridge: the corporation-tax link component (business code HJ21).
#include "control_krhj21.h"
#include "resource.h"

corptax::ClControlKRHJ21 theApp(corptax::kCorpTaxBridge);
const layer::ResourceRegistration kResources(corptax::StringTable(), corptax::DialogTable());
