// Members in: control_krst14.cpp (the road up to the conditions, the end),
// statement_run.cpp (the run after the conditions).
//
// ClControlKRST14: the application object of incometaxbridge, built on the
// link components' shared road (<linkframework/link_run.h>). InitInstance
// performs the whole run (connect, read the command line, check
// compatibility, ask for the income kind and the file, collect, write the
// import file, warn of what the file leaves out, remember the conditions,
// say goodbye); ExitInstance frees the collected stores and ends the run.
//
// Completion status: 0 written, 1 cancelled, 2 error. A collection that
// fails in any part, or finds no sole proprietor's books, ends the run with
// the failure message and 2, as a file that cannot be written does; so
// does the decimal type's overflow. A run asked to stop ends with 2 at its
// next safe point. The process exit status is the completion status.
#pragma once

#include <cstdint>

#include <ledgerheart/set_records.h>
#include <ledgerheart/statement_records.h>
#include <linkframework/component_row.h>
#include <linkframework/link_run.h>
#include <mfc/cstring.h>

#include "statement_stores.h"

namespace incometax::statement {

class ClConditionEntry;

class ClControlKRST14 : public ClLinkApp {
public:
    explicit ClControlKRST14(const StComponentRow& row = kIncomeTaxBridge);

    int ExitInstance() override;
    // The compatibility messages have no owner.
    int CheckProgramLevel(int showMessage) override;

    // Texts of the conditions dialog: 0 the company (" name"), 1 the fiscal
    // period (" yyyy/mm/dd～yyyy/mm/dd"); empty for another kind or no record.
    static CString GetDisplayText(int kind, const StDATAINFO* dataSet);

    // The stores of a run, filled by the collection and read by the writer.
    StatementLineList statementLines;
    StAOSUMINFO_TSUKIBETSU monthly{};
    StAOSIROSAVEINFO_IPPAN general{};
    StAOSIROSAVEINFO_FUDOUSAN realEstate{};
    StAOSIROSAVEINFO_NOUGYOU farm{};
    StKOUJOMAEINFO incomeBeforeDeduction{};
    int32_t warningFlags[kWarningFlagCount] = {};

private:
    BOOL RunRoad() override;
    // False when the settings key cannot be read (the run has failed).
    bool FillConditions(ClConditionEntry& conditions);
    BOOL Export(ClConditionEntry& conditions);
    void FreeStores();

    StDATAINFO selected_{};
};

}  // namespace incometax::statement
