// Members in: control_krug13u.cpp (the road up to the conditions, the end),
// balance_export.cpp (the run after the conditions).
//
// ClControlKRUG13U: the application object of statementdetailbridge, built
// on the link components' shared road (<linkframework/link_run.h>).
// InitInstance performs the whole run (connect, read the command line,
// check compatibility, ask for the conditions, collect the balances, write
// the import file, remember the conditions, say goodbye); ExitInstance
// frees the kept records and ends the run.
//
// Completion status: 0 written, 1 cancelled (also the past-results refusal),
// 2 error. A collection that fails, a balance beyond what the decimal type
// holds (its int -1) and a file that cannot be written end with the failure
// message and 2, the previous file left as it was; the status is posted to
// a caller whatever happened, except when the connection was refused before
// the command line was read. A run asked to stop (<mfc/stop_request.h>)
// ends with 2 at its next safe point. The process exit status is the
// completion status, also when the component runs alone.
#pragma once

#include <ledgerheart/find_records.h>
#include <ledgerheart/set_records.h>
#include <linkframework/link_run.h>

#include "balance_records.h"

namespace statements::detail {

class ClConditionEntry;

class ClControlKRUG13U : public ClLinkApp {
public:
    ClControlKRUG13U();

    int ExitInstance() override;

    // The month condition of the chosen months of the data set's fiscal year.
    static void MakeFindInfo(StFINDINFO (&condition)[4], const StDATAINFO& dataSet, int16_t startMonth,
                             int16_t endMonth);

    // The kept records, from the collection until the end of the run.
    BalanceList balances;

private:
    BOOL RunRoad() override;
    // False when the settings key cannot be read (the run has failed).
    bool FillConditions(ClConditionEntry& conditions);
    BOOL Export(ClConditionEntry& conditions);
    void FreeBalances();

    StDATAINFO selected_{};
};

}  // namespace statements::detail
