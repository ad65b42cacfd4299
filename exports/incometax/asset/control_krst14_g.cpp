// The run of incometaxassetbridge up to the conditions dialog, and the end
// of the run.
#include "control_krst14_g.h"

#include <linkframework/program_level.h>

#include "condition_entry.h"

namespace incometax::asset {

ClControlKRST14_G::ClControlKRST14_G() : ClLinkApp(kIncomeTaxAssetBridge) {}

int ClControlKRST14_G::CheckProgramLevel(int showMessage)
{
    return ::CheckProgramLevel(row_.programLevelKey, row_.programLevelDefault, showMessage, HWND());
}

BOOL ClControlKRST14_G::RunRoad()
{
    if (!OpenRoad()) return FALSE;
    // No selected data set: nothing to export, and nothing to say.
    switch (ReadSelectedDataSet(selected_)) {
        case Selected::Found:
            break;
        case Selected::None:
            completionStatus = 2;
            return FALSE;
        case Selected::Unreadable:
            return FALSE;
    }
    if (StopIfRequested()) return FALSE;

    ClConditionEntry conditions(callerWindowObject, &selected_);
    if (!ReadConditionsGiven(conditions.given, selected_)) return FALSE;
    if (!ConditionsExecuted(conditions.DoModal())) return FALSE;
    return Export(conditions);
}

int ClControlKRST14_G::ExitInstance()
{
    ClearAssetList(assets);
    ClearRowList(rows);
    return ClLinkApp::ExitInstance();
}

}  // namespace incometax::asset
