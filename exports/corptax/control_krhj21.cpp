// The run of the corporation-tax programs up to the conditions dialog, and
// the end of the run.
#include "control_krhj21.h"

#include <cstring>

#include <ledgerheart/result_codes.h>
#include <linkframework/core_objects.h>
#include <linkframework/record_text.h>
#include <win32/window.h>

#include "condition_entry.h"
#include "resource.h"

namespace corptax {

ClControlKRHJ21::ClControlKRHJ21(const StComponentRow& row) : ClLinkApp(row) {}

BOOL ClControlKRHJ21::RunRoad()
{
    if (!OpenRoad()) return FALSE;
    // The data set is read before the tax settings, whose read uses its data ID, and before the
    // conditions, which are filled from it.
    if (ReadSelectedDataSet(selected_) == Selected::Unreadable) return FALSE;
    // A failed read does not end the run; the flag keeps the outcome for the collection.
    taxSettingsRead_ = ReadTaxSettings();

    // A stop asked for before the dialog ends the run here.
    if (StopIfRequested()) return FALSE;
    ClConditionEntry conditions(callerWindowObject);
    if (!FillConditions(conditions)) return FALSE;
    // The dialog's result alone decides whether the export runs.
    if (!ConditionsExecuted(conditions.DoModal())) return FALSE;
    return Export(conditions);
}

bool ClControlKRHJ21::ReadTaxSettings()
{
    return core::ReadTaxSettings(&taxSettings_, selected_.dataId) == ledgerheart::kOk;
}

bool ClControlKRHJ21::FillConditions(ClConditionEntry& conditions)
{
    // The settings key comes first: without it nothing else is filled.
    if (!ReadConditionsGiven(conditions.given, selected_)) return false;
    conditions.introMonth = selected_.introMonth;
    conditions.companyText = CompanyText(selected_);
    conditions.periodText = PeriodText(selected_);
    conditions.companiesAct = selected_.companiesAct;
    return true;
}

int ClControlKRHJ21::ExitInstance()
{
    FreeLists();
    return ClLinkApp::ExitInstance();
}

void ClControlKRHJ21::FreeLists()
{
    // Each item is deleted before the list is cleared, so the list holds no dangling pointers.
    for (StACCOUNTITEM* item : accountItems) delete item;
    accountItems.clear();
    ledgerLines.Clear();
}

}  // namespace corptax
