// The core's shared objects, reached through the data manager and the link
// manager, and the read of a data set's consumption-tax settings.
#include <linkframework/core_objects.h>

#include <ledgerheart/result_codes.h>
#include <sharedground/data_mgr.h>
#include <sharedground/link_mgr.h>

namespace core {

namespace {

// dynamic_cast gives null when the object is null or not a `Set`, so each accessor can answer
// null.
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

// Null pointers give kBadArgument, and a missing set gives kNotReady. The set is given the set
// manager and the data id before Get. kEndOfData counts as no settings: `settings` is zeroed and
// kOk is returned. Any other failure leaves `settings` untouched.
int32_t ReadTaxSettings(StSHOHIZEIINFO* settings, const uint8_t* dataId)
{
    if (settings == nullptr || dataId == nullptr) return ledgerheart::kBadArgument;
    ClSetShohizei* taxSettings = TaxSettingsSet();
    if (taxSettings == nullptr) return ledgerheart::kNotReady;
    taxSettings->AttachSetMgr(SetManager());
    taxSettings->SetCurDataID(dataId);
    StSHOHIZEIINFO read{};
    const int32_t result = taxSettings->Get(&read);
    if (result != ledgerheart::kOk && result != ledgerheart::kEndOfData) return result;
    *settings = result == ledgerheart::kOk ? read : StSHOHIZEIINFO{};
    return ledgerheart::kOk;
}

// kNotReady when there is no data set list or no data set is selected.
int32_t ReadSelectedTaxSettings(StSHOHIZEIINFO* settings)
{
    ClSetData* dataSets = DataSetList();
    const StDATAINFO* selected = dataSets != nullptr ? dataSets->GetSelectedInfo() : nullptr;
    if (selected == nullptr) return ledgerheart::kNotReady;
    return ReadTaxSettings(settings, selected->dataId);
}

}  // namespace core
