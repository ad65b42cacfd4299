// Members in: control_krhj21.cpp (the road up to the conditions, the end),
// road_export.cpp (the run after the conditions).
//
// ClControlKRHJ21: the application object of corptaxbridge and
// grouptaxbridge, built on the link components' shared road
// (<linkframework/link_run.h>). InitInstance performs the whole run
// (connect, read the command line, check compatibility, ask for the
// conditions, collect, write the import file, remember the conditions, say
// goodbye); ExitInstance frees the collected records and ends the run.
//
// Completion status: 0 written, 1 cancelled, 2 error. A run that throws
// (the decimal's int -1 among others) ends with the failure message and 2;
// the status is posted to a caller whatever happened, except when the
// connection was refused before the command line was read. A run asked to
// stop (<mfc/stop_request.h>) ends with 2 at its next safe point. The
// process exit status is the completion status, also when the component
// runs alone.
#pragma once

#include <cstdint>

#include <ledgerheart/set_records.h>
#include <linkframework/component_row.h>
#include <linkframework/link_run.h>
#include <mfc/array.h>

#include "account_items.h"
#include "ledger_line_list.h"

namespace corptax {

class ClConditionEntry;

class ClControlKRHJ21 : public ClLinkApp {
public:
    // The row of corptaxbridge or of grouptaxbridge.
    explicit ClControlKRHJ21(const StComponentRow& row);

    int ExitInstance() override;

    // The notes body (entities undone) cut into the note lines.
    void UnescapeNotes(const CString& body);

    AccountItemList accountItems;
    LedgerLineList ledgerLines;
    CArray<CString> noteLines;

private:
    BOOL RunRoad() override;
    // The data set's consumption-tax settings, which choose the sum columns
    // of the collection: false when they could not be read (books without
    // settings read as tax-excluded).
    bool ReadTaxSettings();
    // False when the settings key cannot be read (the run has failed).
    bool FillConditions(ClConditionEntry& conditions);
    BOOL Export(ClConditionEntry& conditions);
    void FreeLists();

    StDATAINFO selected_{};
    StSHOHIZEIINFO taxSettings_{};
    bool taxSettingsRead_ = false;
};

}  // namespace corptax
