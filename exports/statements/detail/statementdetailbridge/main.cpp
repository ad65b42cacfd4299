// statementdetailbridge: the balance-list link component (business code UG13).
#include "control_krug13u.h"
#include "resource.h"

statements::detail::ClControlKRUG13U theApp;
const layer::ResourceRegistration kResources(statements::detail::StringTable(),
                                             statements::detail::DialogTable());
