// Members in: output_frame.cpp (the file and its frame), table_writers.cpp
// (statements from the line tables, the text helpers), income_sections.cpp
// (the sections of each income kind), blue_deduction.cpp,
// real_estate_lists.cpp, general_lists.cpp, farm_lists.cpp,
// farm_inventory_lists.cpp (the breakdown lists).
//
// ClOutPutXML: the writer of the income-tax statement import file (business
// code ST14): REPORT, SYSTEM, BASIC and DATA with the income-kind element
// of the run, whose sections hold the statements, the monthly sales and
// purchases, the blue-return deduction and the saved breakdown lists.
//
// Errors: every write is tested; the first that fails ends its block with
// 0, and WriteReport then leaves the previous file at the path untouched.
// A statement line a block needs that is missing, or a deduction choice
// other than 0, 1 and 2, fails the block the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include <ledgerheart/set_records.h>
#include <ledgerheart/statement_records.h>
#include <linkframework/xml_writer.h>
#include <win32/types.h>

#include "blue_deduction.h"
#include "line_tables.h"
#include "statement_stores.h"

class ClIndicator;

namespace incometax::statement {

class ElementWriter;

class ClOutPutXML {
public:
    ClOutPutXML();
    virtual ~ClOutPutXML();
    ClOutPutXML(const ClOutPutXML&) = delete;
    ClOutPutXML& operator=(const ClOutPutXML&) = delete;

    // Where writing starts on the progress window's main bar.
    void SetProgressBase(uint16_t position) { progressBase_ = position; }
    // The whole file at `path`: 1 when it was written complete and now
    // stands there; 0 when not (the previous file stays).
    int WriteReport(const char* path, int16_t functionId, const StDATAINFO* dataSet);
    int WriteSystem(ClXmlWriter* writer, int16_t functionId);
    int WriteBasic(ClXmlWriter* writer, const StDATAINFO* dataSet);
    int WriteData(ClXmlWriter* writer, const StDATAINFO* dataSet);

    // Statements from the line list by a table: each entry's line is the
    // first of its code (zeros when none).
    int WriteLines(ClXmlWriter* writer, const StLINEMAPINFO* table, int count);
    int WriteKindLines(ClXmlWriter* writer, const StLINEMAPKINDINFO* table, int count);

    // The text of a 1/10000 amount with `decimals` decimals (0-4), rounded
    // half up, into `destination` when it fits in `size` with its NUL.
    static void FormatAmountText(int64_t value, char* destination, size_t size, int decimals);
    // The source without half-width and full-width spaces, read a
    // character at a time: 0 for an empty source (destination untouched),
    // else 1.
    static int StripSpaces(const char* source, char* destination, int length);
    // At most `limit` bytes of the source, one fewer when the cut would
    // split a character; unterminated when cut (callers pass a zero-filled
    // destination), whole with its NUL otherwise. Returns 1.
    static int CutAtCharBoundary(const char* source, char* destination, int16_t limit);

    // The sections of each income kind (kinds 1 and 2, 3, 4).
    int WriteGeneral(ClXmlWriter* writer, const StDATAINFO* dataSet);
    int WriteRealEstate(ClXmlWriter* writer, const StDATAINFO* dataSet);
    int WriteFarm(ClXmlWriter* writer, const StDATAINFO* dataSet);
    int WriteBlueDeductionGeneral(ClXmlWriter* writer, const StDATAINFO* dataSet);
    int WriteBlueDeductionFarm(ClXmlWriter* writer, const StDATAINFO* dataSet);

    // Breakdown lists of real-estate income.
    int WriteLandDebtInterest(ClXmlWriter* writer);
    int WriteRentalList(ClXmlWriter* writer, int maximum);
    int WriteRealEstateWageList(ClXmlWriter* writer, int personRows, int othersLine);
    int WriteRealEstateFamilyList(ClXmlWriter* writer, const StDATAINFO* dataSet, int rows);
    int WriteRealEstateLandRentList(ClXmlWriter* writer, const StDATAINFO* dataSet, int rows);
    int WriteLoanList(ClXmlWriter* writer, int rows);
    int WriteRealEstateFeeList(ClXmlWriter* writer, int rows);
    int WriteRealEstateSpecialMatters(ClXmlWriter* writer, int width, int count);
    int WriteRepairList(ClXmlWriter* writer, int rows);
    int WriteRentedPropertySummary(ClXmlWriter* writer);

    // Breakdown lists of business and other income.
    int WriteWageList(ClXmlWriter* writer, int personRows, int othersLine);
    int WriteFamilyList(ClXmlWriter* writer, const StDATAINFO* dataSet, int rows);
    int WriteBadDebtReserve(ClXmlWriter* writer);
    int WriteInterestList(ClXmlWriter* writer, int rows);
    int WriteLandRentList(ClXmlWriter* writer, int rows);
    int WriteFeeList(ClXmlWriter* writer, int rows);
    int WriteSpecialMatters(ClXmlWriter* writer, int width, int count);
    int WriteSalesList(ClXmlWriter* writer, const StDATAINFO* dataSet, int rows);
    int WritePurchaseList(ClXmlWriter* writer, const StDATAINFO* dataSet, int rows);
    int WriteAssociationName(ClXmlWriter* writer);

    // Breakdown lists of farm income.
    int WriteFarmProductLists(ClXmlWriter* writer, int fieldCropRows, int otherRows);
    int WriteFarmInventoryLists(ClXmlWriter* writer, int cropRows, int seedlingRows, int otherRows);
    int WriteHiredLabourList(ClXmlWriter* writer, int rows, int othersLine);
    int WriteFarmFamilyList(ClXmlWriter* writer, int rows);
    int WriteFarmRaisingCostList(ClXmlWriter* writer, int maximum);
    int WriteFarmRentList(ClXmlWriter* writer, int rows);
    int WriteFarmInterestList(ClXmlWriter* writer, int rows);
    int WriteFarmFeeList(ClXmlWriter* writer, int rows);
    int WriteFarmBadDebtReserve(ClXmlWriter* writer);
    int WriteFarmSpecialMatters(ClXmlWriter* writer, int width, int count);
    int WriteFarmName(ClXmlWriter* writer);

    // Set by the run; none is owned here.
    ClIndicator* progress = nullptr;
    const StatementLineList* statementLines = nullptr;
    const StAOSUMINFO_TSUKIBETSU* monthly = nullptr;
    StAOSIROSAVEINFO_IPPAN* general = nullptr;
    StAOSIROSAVEINFO_FUDOUSAN* realEstate = nullptr;
    StAOSIROSAVEINFO_NOUGYOU* farm = nullptr;
    const StKOUJOMAEINFO* incomeBeforeDeduction = nullptr;
    int32_t* warningFlags = nullptr;  // kWarningFlagCount of them
    HWND progressWindow{};
    int16_t incomeKind = kBusinessIncome;

private:
    // The line of a code, or a line of zeros.
    const StAOSUMINFO& LineOf(int32_t code) const;
    // The monthly sales and purchases of a blue general statement.
    int WriteMonthly(ElementWriter& out);
    // The deduction block from the income line of `incomeRow` and the other
    // kind's income.
    using DeductionComputation = bool (*)(int64_t, int64_t, int64_t, uint8_t, StDeductionTexts*);
    int WriteDeduction(ClXmlWriter* writer, int32_t incomeRow, int64_t otherIncome,
                       DeductionComputation compute);
    void SetFlag(size_t flag);
    int WriteSplitLines(ElementWriter& out, const char* text, int width, int count, bool flagged);

    uint16_t progressBase_ = 0;
};

}  // namespace incometax::statement
