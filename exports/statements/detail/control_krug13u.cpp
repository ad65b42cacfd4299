// The run of statementdetailbridge up to the conditions dialog, and the end
// of the run.
#include "control_krug13u.h"

#include <string>

#include <linkframework/component_row.h>
#include <linkframework/month_condition.h>
#include <linkframework/record_text.h>
#include <linkframework/report_frame.h>

#include "condition_entry.h"

namespace statements::detail {

namespace {

// The company text of the dialog: a blank and at most 49 bytes of the name.
constexpr size_t kCompanyTextNameBytes = 49;

}  // namespace

ClControlKRUG13U::ClControlKRUG13U() : ClLinkApp(kStatementDetailBridge) {}

void ClControlKRUG13U::MakeFindInfo(StFINDINFO (&condition)[4], const StDATAINFO& dataSet, int16_t startMonth,
                                    int16_t endMonth)
{
    ::MakeFindInfo(condition, dataSet, startMonth, endMonth);
}

BOOL ClControlKRUG13U::RunRoad()
{
    if (!OpenRoad()) return FALSE;
    if (ReadSelectedDataSet(selected_) == Selected::Unreadable) return FALSE;

    if (StopIfRequested()) return FALSE;
    ClConditionEntry conditions(callerWindowObject);
    if (!FillConditions(conditions)) return FALSE;
    if (!ConditionsExecuted(conditions.DoModal())) return FALSE;
    return Export(conditions);
}

bool ClControlKRUG13U::FillConditions(ClConditionEntry& conditions)
{
    if (!ReadConditionsGiven(conditions.given, selected_)) return false;
    std::string company(" ");
    company += CutOnCharacter(std::string(FieldText(selected_.name)).c_str(), kCompanyTextNameBytes);
    conditions.companyText = company.c_str();
    conditions.periodText = PeriodText(selected_);
    return true;
}

int ClControlKRUG13U::ExitInstance()
{
    FreeBalances();
    return ClLinkApp::ExitInstance();
}

void ClControlKRUG13U::FreeBalances()
{
    for (StKMKZANDAKA* record : balances) delete record;
    balances.clear();
}

}  // namespace statements::detail
