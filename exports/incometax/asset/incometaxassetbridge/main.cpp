// incometaxassetbridge: the depreciation-asset link component of the income-tax
// filing program (business code ST14).
#include "control_krst14_g.h"
#include "resource.h"

incometax::asset::ClControlKRST14_G theApp;
const layer::ResourceRegistration kResources(incometax::asset::StringTable(),
                                             incometax::asset::DialogTable());
