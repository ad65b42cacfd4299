// assetexportbridge: the fixed-asset link component (level key GK13).
#include "control_krg13.h"
#include "resource.h"

fixedasset::ClControlKRG13 theApp;
const layer::ResourceRegistration kResources(fixedasset::StringTable(), fixedasset::DialogTable());
