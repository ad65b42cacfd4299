// statementoverviewbridge: the overview-statement link component (business
// code UG16).
#include "control_krug13g.h"
#include "resource.h"

statements::overview::ClControlKRUG13G theApp;
const layer::ResourceRegistration kResources(statements::overview::StringTable(),
                                             statements::overview::DialogTable());
