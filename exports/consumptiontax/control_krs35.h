// Members in: control_krs35.cpp (the road up to the conditions, the display
// texts, the end), road_totals.cpp (road A after the conditions),
// report_sections.cpp (the file of both roads, road B's file, SYSTEM),
// report_basic.cpp (BASIC),
// data_from_sum.cpp and data_from_saved.cpp (DATA of each road),
// refund_sections.cpp (KANPUH, KANPUK), saved_tax_info.cpp (the saved
// return and its match), item_writing.cpp (rounding and one amount item),
// old_rate_amounts.cpp, read_failure.cpp (a read of the books that
// failed).
//
// ClControlKRS35: the application object of consumptiontaxbridge, built on
// the link components' shared road (<linkframework/link_run.h>). Two roads
// lead to the import file: road A totals the journal entries of the chosen
// months by rate and business category, with the refund-statement totals;
// road B writes the values saved with the consumption-tax return, offered
// only while they match the data set.
//
// Completion status: 0 written, 1 cancelled (conditions cancelled or
// refused, the sixth-category warning, the old-rate question cancelled),
// 2 error. An import file is either written whole or not at all: a file
// that cannot be written, a totalling that fails, an amount that leaves 64
// bits, a section the user declines to continue after, all end with 2 and
// leave the previous file and the remembered conditions as they were. So
// does a read of the books that fails (a damaged, lost or locked store):
// it is never taken for an empty answer, such as tax settings of zeros that
// would read as an exempt business.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <ledgerheart/set_records.h>
#include <ledgerheart/tax_records.h>
#include <linkframework/component_row.h>
#include <linkframework/link_run.h>
#include <linkframework/xml_writer.h>

#include "refund_records.h"

namespace consumptiontax {

class ClAddTax;
class ClConditionEntry;

class ClControlKRS35 : public ClLinkApp {
public:
    explicit ClControlKRS35(const StComponentRow& row = kConsumptionTaxBridge);

    int ExitInstance() override;

    // 1 and the selected data set of the current user, else 0 and a
    // zero-filled record; -1 when the list of data sets cannot be read (the
    // run has failed with its message).
    int GetSelectedDataInfo(StDATAINFO* record);
    // The texts of the conditions dialog (kinds 0 to 4: company, period,
    // filing category, the label and value of the main business category or
    // credit method). Kinds 2 to 4 store the filing category, the main
    // business category and the rounding mode of the tax settings.
    const char* GetDisplayText(int kind, const StDATAINFO& data);
    // 1 and the tax settings of the data set, else 0 (`out` untouched; a
    // failed read is noted for the run).
    int GetShohizeiInfo(StSHOHIZEIINFO* out, const StDATAINFO& data);
    // 1 when the saved return read into `buffer` (24,576 bytes) belongs to
    // the data set as it is now: the same fiscal period, mid-year setting,
    // filing method and credit method. 0 otherwise, also when a read
    // failed, which is noted for the run.
    int ReadSavedTaxInfo(uint8_t* buffer, const StDATAINFO& data);

    // Whole yen by the data set's rounding mode.
    int64_t RoundAmount(int64_t amount) const;
    // One amount item at depth 3: empty when `empty` or when its whole yen
    // are 0. 1 written, 0 when the write failed.
    int WriteAmountItem(ClXmlWriter& writer, const char* name, int64_t amount, int empty) const;
    // 1 when the totals hold an amount at a rate other than 10 % and the
    // reduced 8 %.
    int HasOldRateAmounts() const;

    // The sections; each 1 written, 0 at the first failed write.
    int WriteSystem(ClXmlWriter& writer);
    // `savedValues` 1 on road B (dates, old rates and 2割特例 from the saved
    // return), 0 on road A.
    int WriteBasic(ClXmlWriter& writer, const StDATAINFO& data, int savedValues, int twentyPercent);
    int WriteDataFromSum(ClXmlWriter& writer, const StDATAINFO& data, const StSHOHIZEIINFO& settings,
                         int twentyPercent, int salesMethod, int purchaseMethod);
    int WriteDataFromSaved(ClXmlWriter& writer, const StDATAINFO& data, int twentyPercent, int salesMethod,
                           int purchaseMethod);
    int WriteKanpuHFromSum(ClXmlWriter& writer, const StDATAINFO& data, const StSHOHIZEIINFO& settings);
    int WriteKanpuKFromSum(ClXmlWriter& writer, const StDATAINFO& data, const StSHOHIZEIINFO& settings);
    int WriteKanpuHFromSaved(ClXmlWriter& writer, const StDATAINFO& data);
    int WriteKanpuKFromSaved(ClXmlWriter& writer, const StDATAINFO& data);
    // Road B's whole file, its message boxes owned by `owner`. 1 written;
    // 0 (status 2) when the file could not be written or the user stopped.
    int WriteReportFromSaved(HWND owner, const char* path, const StDATAINFO& data, int twentyPercent,
                             int salesMethod, int purchaseMethod);

    // The totals of road A: 3 x n rate records (blocks of all lines and of
    // purchases under the 80 % and 50 % measures) and 6 x n business-type
    // records, n the rate count; the refund-statement totals.
    std::vector<StTAXREPORTRATEINFO> rateRecords;
    std::vector<StTAXREPORTBUSINESSTYPEINFO> businessRecords;
    int rateCount = 0;
    KanpuHojin kanpuHojin;
    KanpuKojin kanpuKojin;
    // The saved return (24,576 bytes) for the whole run.
    std::vector<uint8_t> savedValues;
    // Of the tax settings, stored by the display texts.
    uint8_t filingCategory = 0;
    uint8_t mainBusinessCategory = 0;
    uint8_t roundingMode = 0;

private:
    BOOL RunRoad() override;
    // False when the settings key cannot be read (the run has failed).
    bool FillConditions(ClConditionEntry& conditions, int savedMatch);
    // Road A from the checks to the goodbye.
    BOOL RunTotals(ClConditionEntry& conditions, ClAddTax& progress);
    // The checks before the totals; FALSE ends the run (its status set).
    BOOL CheckJournal(ClAddTax& progress, int16_t startMonth);
    // The file of either road: declaration, REPORT, SYSTEM, then the two
    // sections given, each failure but a failed file asked about. 1 when
    // the complete file stands at `path`; else 0 with status 2 and the
    // previous file untouched.
    int WriteSections(HWND owner, const char* path, const std::function<int(ClXmlWriter&)>& basic,
                      const std::function<int(ClXmlWriter&)>& data);
    // Remembers the conditions and says goodbye.
    BOOL Finish(ClConditionEntry& conditions, HWND owner);
    void FreeRecords();
    // A read of the books failed with the core's `code` (0: none); the first
    // one is kept until the run checks.
    void NoteReadFailure(int32_t code);
    // TRUE, after the message the system shows for a failed data access and
    // with status 2, when a read was noted: the run ends there.
    BOOL ReadFailed();

    StDATAINFO selected_{};
    // The last display text, until the next.
    std::string displayText_;
    // What the run uses of the conditions, after its own changes (the
    // old-rate question can clear 2割特例).
    int twentyPercent_ = 0;
    int salesMethod_ = 0;
    int purchaseMethod_ = 2;
    int32_t readFailure_ = 0;
};

}  // namespace consumptiontax
