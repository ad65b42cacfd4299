// ClControlKRHJ21: the application object of corptaxbridge and
// grouptaxbridge. InitInstance performs the whole run (connect, read the
// command line, check compatibility, ask for the conditions, collect, write
// the import file, remember the conditions, say goodbye); ExitInstance
// releases the connection and tells the caller how the run ended.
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

#include <ledgerheart/set_classes.h>
#include <ledgerheart/set_records.h>
#include <linkframework/link_command_line.h>
#include <mfc/app.h>
#include <mfc/array.h>

#include "account_items.h"
#include "bridge_constants.h"
#include "ledger_line_list.h"

namespace corptax {

class ClConditionEntry;

class ClControlKRHJ21 : public CWinApp {
public:
    explicit ClControlKRHJ21(const StBridgeConstants& constants);

    BOOL InitInstance() override;
    int ExitInstance() override;

    // 1 compatible; else 0 after the level's message (when `showMessage`).
    int CheckProgramLevel(int showMessage);
    // The notes body (entities undone) cut into the note lines.
    void UnescapeNotes(const CString& body);

    // The fields of the command line: started-by-caller flag, caller window,
    // completion message, function id, preset output path.
    StLinkCommandLine commandLine;
    CWnd* callerWindowObject = nullptr;
    int32_t completionStatus = 0;
    AccountItemList accountItems;
    LedgerLineList ledgerLines;
    ClSetData* dataSet = nullptr;
    CArray<CString> noteLines;

private:
    // The run behind InitInstance (not the message loop, Run); FALSE ends it early.
    BOOL RunRoad();
    BOOL Connect();
    void ReadCommandLine();
    void EnterOwnFolder();
    void ReadSelectedDataSet();
    void ReadTaxSettings();
    void FillConditions(ClConditionEntry& conditions);
    BOOL Export(ClConditionEntry& conditions);
    // Shows the failure of the file and sets status 2.
    void Fail();
    void FreeLists();

    const StBridgeConstants& constants_;
    StDATAINFO selected_{};
    uint8_t taxSettings_[16] = {};
};

}  // namespace corptax
