// ClControlKRUG13G: the application object of statementoverviewbridge, on
// the link components' shared road (<linkframework/link_run.h>). The run
// connects, reads the command line, checks compatibility and the data set
// (past-results data refused), chooses the overview format by the fiscal
// year's last day, reads the item file and the default-assignment file (each
// refused with a message naming it when it cannot be read), asks for the
// conditions in the sheet, totals the items and writes the import file.
//
// Completion status: 0 written, 1 cancelled (also the past-results refusal),
// 2 error: no selected data set, books that could not be read (the default
// file's accounts before the sheet opens, anything while it is open or while
// totalling; the conditions are then not saved), a decimal overflow (the
// type's int -1) or a file that cannot be written end with
// "XMLファイルの出力に失敗しました。..." and the previous file untouched.
#pragma once

#include <ledgerheart/find_records.h>
#include <ledgerheart/set_records.h>
#include <linkframework/link_run.h>

#include "overview_records.h"

namespace statements::overview {

class ClConditionEntrySheet;

class ClControlKRUG13G : public ClLinkApp {
public:
    ClControlKRUG13G();

    int ExitInstance() override;

    static void MakeFindInfo(StFINDINFO (&condition)[4], const StDATAINFO& dataSet, int16_t startMonth,
                             int16_t endMonth);

    AssignList assignments;
    ItemList items;

private:
    BOOL RunRoad() override;
    // False when the settings key cannot be read (the run has failed).
    bool FillSheet(ClConditionEntrySheet& sheet, int32_t newFormat);
    BOOL Export(ClConditionEntrySheet& sheet, int32_t newFormat);
    // A data file beside the program that cannot be read: its message, status 2.
    void RefuseDataFile(const char* what, const char* fileName);

    StDATAINFO selected_{};
};

}  // namespace statements::overview
