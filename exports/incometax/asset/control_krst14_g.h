// Members in: control_krst14_g.cpp (the road up to the conditions, the end),
// export_run.cpp (the run after the conditions).
//
// ClControlKRST14_G: the application object of incometaxassetbridge, built on
// the link components' shared road (<linkframework/link_run.h>).
// InitInstance performs the whole run (connect, read the command line, check
// compatibility, ask for the kind and the output file, walk the assets, build
// the rows, write the import file, remember the conditions); ExitInstance
// frees the assets and rows and ends the run.
//
// Completion status: 0 written, 1 cancelled (the link or the dialog), 2 error
// (an incompatible filing program, no selected data set, a failed walk, rows
// or file). A run that throws (the decimal's int -1) ends with the failure
// message and 2; a run asked to stop ends with 2 at its next safe point. The
// status is posted to a caller, the window the command line names, whatever
// happened, except when the connection was refused before the line was read.
#pragma once

#include <ledgerheart/set_records.h>
#include <linkframework/component_row.h>
#include <linkframework/link_run.h>

#include "schedule_records.h"

namespace incometax::asset {

class ClConditionEntry;

class ClControlKRST14_G : public ClLinkApp {
public:
    ClControlKRST14_G();

    int ExitInstance() override;
    // The level's message has no owner window.
    int CheckProgramLevel(int showMessage) override;

    AssetList assets;
    RowList rows;

private:
    BOOL RunRoad() override;
    BOOL Export(ClConditionEntry& conditions);

    StDATAINFO selected_{};
};

}  // namespace incometax::asset
