// The run of incometaxbridge up to the conditions dialog, and the end of
// the run.
#include "control_krst14.h"

#include <linkframework/program_level.h>
#include <linkframework/record_text.h>

#include "condition_entry.h"

namespace incometax::statement {

// Built on the link components' shared road; the component row defaults to the one declared for
// incometaxbridge.
ClControlKRST14::ClControlKRST14(const StComponentRow& row) : ClLinkApp(row) {}

int ClControlKRST14::CheckProgramLevel(int showMessage)
{
    // The level key and its default come from the component row given at construction. The empty
    // window handle leaves the compatibility messages without an owner.
    return ::CheckProgramLevel(row_.programLevelKey, row_.programLevelDefault, showMessage, HWND());
}

CString ClControlKRST14::GetDisplayText(int kind, const StDATAINFO* dataSet)
{
    // Both texts are read from the data set record, so a null record gives an empty text. Any kind
    // other than 0 or 1 does the same.
    if (dataSet == nullptr) return CString();
    if (kind == 0) return CompanyText(*dataSet);
    if (kind == 1) return PeriodText(*dataSet);
    return CString();
}

BOOL ClControlKRST14::RunRoad()
{
    // Each step that fails ends the road with FALSE. The selected data set must be read into
    // selected_ before FillConditions, whose texts and business form come from it. Export runs
    // only when the dialog was executed.
    if (!OpenRoad()) return FALSE;
    if (StopIfRequested()) return FALSE;
    ClConditionEntry conditions(callerWindowObject);
    if (ReadSelectedDataSet(selected_) == Selected::Unreadable) return FALSE;
    if (!FillConditions(conditions)) return FALSE;
    if (!ConditionsExecuted(conditions.DoModal())) return FALSE;
    return Export(conditions);
}

bool ClControlKRST14::FillConditions(ClConditionEntry& conditions)
{
    if (!ReadConditionsGiven(conditions.given, selected_)) return false;
    conditions.businessForm = selected_.businessForm;
    conditions.returnType = selected_.kind;
    conditions.companyText = GetDisplayText(0, &selected_);
    conditions.periodText = GetDisplayText(1, &selected_);
    conditions.costText = selected_.manufacturingCost != 0 ? "あり" : "なし";
    return true;
}

int ClControlKRST14::ExitInstance()
{
    // The collected stores are freed first, then the base class ends the run.
    FreeStores();
    return ClLinkApp::ExitInstance();
}

void ClControlKRST14::FreeStores()
{
    FreeSavedData(general, realEstate, farm);
    statementLines.Clear();
}

}  // namespace incometax::statement
