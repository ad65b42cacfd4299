// The core's shared objects, reached through the data manager and the link
// manager.
#include <linkframework/core_objects.h>

#include <sharedground/data_mgr.h>
#include <sharedground/link_mgr.h>

namespace core {

namespace {

template <class Set>
Set* SetOfKind(int32_t kind, int32_t flag)
{
    return dynamic_cast<Set*>(ClDataMgr::Inst(nullptr)->GetSetObject(kind, flag));
}

}  // namespace

ClSetMgr* SetManager()
{
    return ClDataMgr::Inst(nullptr)->GetSetMgr();
}

ClSetData* DataSetList()
{
    return SetOfKind<ClSetData>(kSetKindDataSets, 1);
}

ClSetKamoku* AccountSet()
{
    return SetOfKind<ClSetKamoku>(kSetKindAccounts, 1);
}

ClSetBumon* DepartmentSet()
{
    return SetOfKind<ClSetBumon>(kSetKindDepartments, 1);
}

ClSetShohizei* TaxSettingsSet()
{
    return SetOfKind<ClSetShohizei>(kSetKindTaxSettings, 1);
}

ClSetGengo* EraSet()
{
    return SetOfKind<ClSetGengo>(kSetKindEras, 0);
}

ClOptLink* OptionLink()
{
    return ClLinkMgr::Inst()->GetOptLink();
}

}  // namespace core
