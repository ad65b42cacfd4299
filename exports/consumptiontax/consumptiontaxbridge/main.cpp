// consumptiontaxbridge: the consumption-tax link component (business code SY35).
#include <linkframework/component_row.h>

#include "control_krs35.h"
#include "resource.h"

consumptiontax::ClControlKRS35 theApp(kConsumptionTaxBridge);
const layer::ResourceRegistration kResources(consumptiontax::StringTable(), consumptiontax::DialogTable());
