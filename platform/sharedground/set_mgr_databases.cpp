// The set manager's database objects: one management and one accounting
// database for the process.
#include <sharedground/data_mgr.h>
#include <tablewarden/database.h>

ClSysBaseDB* ClSetMgr::GetSysMngDBObject()
{
    static ClSysMngDB database;
    return &database;
}

ClSysBaseDB* ClSetMgr::GetSysSrvDBObject()
{
    static ClSysSrvDB database;
    return &database;
}
