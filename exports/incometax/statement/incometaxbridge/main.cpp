// incometaxbridge: the income-tax statements link component (business code ST14).
#include <linkframework/component_row.h>

#include "control_krst14.h"
#include "resource.h"

incometax::statement::ClControlKRST14 theApp(kIncomeTaxBridge);
const layer::ResourceRegistration kResources(incometax::statement::StringTable(),
                                             incometax::statement::DialogTable());
