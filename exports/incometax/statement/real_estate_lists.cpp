// The breakdown lists of real-estate income, from the real-estate saved
// data: the interest on debt, the properties let, wages, family employees,
// land rent, loans, fees, special matters, repairs and the properties
// summary.
#include <string>

#include "breakdown_values.h"
#include "element_writer.h"
#include "list_rows.h"
#include "out_put_xml.h"
#include "saved_layouts.h"

namespace incometax::statement {

namespace {

// The strides between consecutive rows of the rental and repair buffers are the sizes of their row
// structs.
constexpr size_t kRentalRowSize = sizeof(StRentalRow);
constexpr size_t kRepairRowSize = sizeof(StRepairRow);

// A contract date yyyymmdd as yyyymm.
std::string MonthText(int32_t date)
{
    // Integer division by 100 drops the two day digits of a yyyymmdd value, leaving yyyymm.
    return CountText(date / 100);
}

}  // namespace

// One element, from an int64 amount read at kDebtInterest in the first real-estate buffer; the
// answer is the writer's result.
int ClOutPutXML::WriteLandDebtInterest(ClXmlWriter* writer)
{
    ElementWriter out(writer, progress);
    return out
        .Element("FUSAIRISIGAKU",
                 AmountText(RowAt<int64_t>(realEstate->buffers[0], realestate::kDebtInterest)))
        .Result();
}

// Rows are read from the second buffer one stride apart. The loop ends at `maximum`, at the first
// row whose end marker is -1, or after a failed write. With a maximum of 5 and the marker on row
// 3, rows 1 and 2 are written.
int ClOutPutXML::WriteRentalList(ClXmlWriter* writer, int maximum)
{
    ElementWriter out(writer, progress);
    const uint8_t* rows = realEstate->buffers[1];
    for (int n = 1; n <= maximum && out.Ok(); ++n) {
        auto row = RowAt<StRentalRow>(rows, static_cast<size_t>(n - 1) * kRentalRowSize);
        if (row.endMarker == -1) break;
        // Text fields are cut to fixed widths (10, 12, 30). The lower location line is always
        // empty, and SINKOKUNENKIKAN_JIDOU is always "0". Contract dates go out as yyyymm and the
        // area with two decimals.
        out.StartRow("FUDOUSAN_UTIWAKE", n)
            .Element("KASIYA_KASITI", FieldCut(row.houseOrLand, 10), kRowValueDepth)
            .Element("YOUTO", FieldCut(row.use, 12), kRowValueDepth)
            .Element("SYOZAITI_JOUDAN", FieldCut(row.location, 30), kRowValueDepth)
            .Element("SYOZAITI_GEDAN", "", kRowValueDepth)
            .Element("JUUSYO_SIMEI_JOUDAN", FieldCut(row.upperName, 30), kRowValueDepth)
            .Element("JUUSYO_SIMEI_GEDAN", FieldCut(row.lowerName, 30), kRowValueDepth)
            .Element("SINKOKUNENKIKAN_JIDOU", "0", kRowValueDepth)
            .Element("KEIYAKUKIKAN_FROM", MonthText(row.contractFrom), kRowValueDepth)
            .Element("KEIYAKUKIKAN_TO", MonthText(row.contractTo), kRowValueDepth)
            .Element("KASITUKEMENSEKI", AreaText(row.area, 2), kRowValueDepth)
            .Element("TINTAIRYOU_TUKIGAKU", AmountText(row.monthlyRent), kRowValueDepth)
            .Element("TINTAIRYOU_NENGAKU", AmountText(row.yearlyRent), kRowValueDepth)
            .Element("REIKIN", AmountText(row.keyMoney), kRowValueDepth)
            .Element("KENRIKIN", AmountText(row.premium), kRowValueDepth)
            .Element("KOUSINRYOU", AmountText(row.renewalFee), kRowValueDepth)
            .Element("MEIGISYOKANRYOU_SONOTA", AmountText(row.otherReceipts), kRowValueDepth)
            .Element("HOSYOUKIN_SIKIKIN", AmountText(row.deposit), kRowValueDepth)
            .EndRow("FUDOUSAN_UTIWAKE");
    }
    return out.Result();
}

int ClOutPutXML::WriteRealEstateWageList(ClXmlWriter* writer, int personRows, int othersLine)
{
    ElementWriter out(writer, progress);
    // Wage rows start at kWageRows of the fourth buffer and are one person row (80 bytes) apart.
    const uint8_t* people = realEstate->buffers[3];
    // A single employee stands directly in the section.
    int depth = personRows > 1 ? kRowValueDepth : kValueDepth;
    // At most two employees are written, whatever personRows says. With exactly one, there is no
    // KYUURYOU_UTIWAKE wrapper; with two or more, each row is numbered from 1. A count of 0 or
    // less writes no row.
    for (int i = 1; i <= personRows && i <= 2; ++i) {
        auto row = RowAt<StWageRow>(people, realestate::kWageRows + (i - 1) * kPersonRowSize);
        if (personRows > 1) out.StartRow("KYUURYOU_UTIWAKE", i);
        WriteWageValues(out, row, depth);
        if (personRows > 1) out.EndRow("KYUURYOU_UTIWAKE");
    }
    // The others line is written only when othersLine is 1, after the employee rows, even when
    // personRows is 0 or 1.
    if (othersLine == 1) {
        // The head count has a field of its own; the rest is the second row's.
        auto second = RowAt<StWageRow>(people, realestate::kWageRows + kPersonRowSize);
        WriteOthersLine(out, RowAt<int32_t>(people, realestate::kOthersHeadCount), second.months,
                        second.wages, second.bonus, second.taxWithheld);
    }
    return out.Result();
}

int ClOutPutXML::WriteRealEstateFamilyList(ClXmlWriter* writer, const StDATAINFO* dataSet, int rows)
{
    ElementWriter out(writer, progress);
    // Family rows follow the same rule as the wage list: at most two, and unwrapped when there is
    // exactly one. They start at kFamilyRows of the same fourth buffer.
    int depth = rows > 1 ? kRowValueDepth : kValueDepth;
    for (int i = 1; i <= rows && i <= 2; ++i) {
        auto row =
            RowAt<StPersonRow>(realEstate->buffers[3], realestate::kFamilyRows + (i - 1) * kPersonRowSize);
        if (rows > 1) out.StartRow("SENJUUSYA_UTIWAKE", i);
        // Any kind but a white return takes the blue layout. The data set must not be null here.
        WriteFamilyValues(out, row, dataSet->kind != kWhiteReturn, depth);
        if (rows > 1) out.EndRow("SENJUUSYA_UTIWAKE");
    }
    return out.Result();
}

int ClOutPutXML::WriteRealEstateLandRentList(ClXmlWriter* writer, const StDATAINFO* dataSet, int rows)
{
    ElementWriter out(writer, progress);
    // Up to two land-rent rows from the fifth buffer, each always wrapped and numbered, even when
    // there is only one.
    for (int i = 1; i <= rows && i <= 2; ++i) {
        auto row = RowAt<StLandRentRow>(realEstate->buffers[4],
                                        realestate::kLandRentRows + (i - 1) * kLandRentRowSize);
        out.StartRow("TIDAI_UTIWAKE", i);
        // The blue layout has four address slots and four property slots: address 3 and 4 and
        // property 2 to 4 stay empty. The white layout has upper and lower pairs, with the lower
        // property line empty.
        if (dataSet->kind != kWhiteReturn) {
            out.Element("JUUSYO_SIMEI_1", Text(row.first), kRowValueDepth)
                .Element("JUUSYO_SIMEI_2", Text(row.second), kRowValueDepth)
                .Element("JUUSYO_SIMEI_3", "", kRowValueDepth)
                .Element("JUUSYO_SIMEI_4", "", kRowValueDepth)
                .Element("TINSYAKUBUKKEN_1", Text(row.property), kRowValueDepth)
                .Element("TINSYAKUBUKKEN_2", "", kRowValueDepth)
                .Element("TINSYAKUBUKKEN_3", "", kRowValueDepth)
                .Element("TINSYAKUBUKKEN_4", "", kRowValueDepth);
        } else {
            out.Element("JUUSYO_SIMEI_JOUDAN", Text(row.first), kRowValueDepth)
                .Element("JUUSYO_SIMEI_GEDAN", Text(row.second), kRowValueDepth)
                .Element("TINSYAKUBUKKEN_JOUDAN", Text(row.property), kRowValueDepth)
                .Element("TINSYAKUBUKKEN_GEDAN", "", kRowValueDepth);
        }
        // The amounts follow the texts in both layouts.
        WriteLandRentAmounts(out, row);
        out.EndRow("TIDAI_UTIWAKE");
    }
    return out.Result();
}

int ClOutPutXML::WriteLoanList(ClXmlWriter* writer, int rows)
{
    // A loan row keeps the year's interest before the loan amount.
    static constexpr StRowAmount<StCounterpartRow> kLoanAmounts[3] = {
        {"KARIIREKIN_KINGAKU", SecondAmount<StCounterpartRow>},
        {"KARIIREKINRISI", FirstAmount<StCounterpartRow>},
        {"HITUYOUKEIHIGAKU", ThirdAmount<StCounterpartRow>}};
    // Loan rows start at kLoanRows of the third buffer and are capped at three. Every row up to
    // the cap is written, empty or not: rows 5 gives 3, rows 0 gives none.
    ElementWriter out(writer, progress);
    WriteCounterpartRows(out, realEstate->buffers[2], realestate::kLoanRows, std::min(rows, 3),
                         "KARIIRE_UTIWAKE", kLoanAmounts);
    return out.Result();
}

int ClOutPutXML::WriteRealEstateFeeList(ClXmlWriter* writer, int rows)
{
    ElementWriter out(writer, progress);
    // Fee rows share the third buffer from kFeeRows and are capped at two. They use the shared fee
    // order: fee, expense part, tax withheld.
    WriteCounterpartRows(out, realEstate->buffers[2], realestate::kFeeRows, std::min(rows, 2),
                         "ZEIRISI_UTIWAKE", kFeeAmounts<StCounterpartRow>);
    return out.Result();
}

int ClOutPutXML::WriteRealEstateSpecialMatters(ClXmlWriter* writer, int width, int count)
{
    ElementWriter out(writer, progress);
    // The sixth buffer is read as the text that is split into `count` lines of `width`, with
    // `flagged` false.
    return WriteSplitLines(out, reinterpret_cast<const char*>(realEstate->buffers[5]), width, count, false);
}

int ClOutPutXML::WriteRepairList(ClXmlWriter* writer, int rows)
{
    ElementWriter out(writer, progress);
    // Up to three repair rows from the seventh buffer, from kRepairRows at the repair-row stride.
    // Every row up to the cap is written, with the lower work line empty and the payment date
    // written as a plain number.
    for (int i = 1; i <= rows && i <= 3; ++i) {
        auto row =
            RowAt<StRepairRow>(realEstate->buffers[6], realestate::kRepairRows + (i - 1) * kRepairRowSize);
        out.StartRow("SYUUZENHI_UTIWAKE", i)
            .Element("JUUSYO_SIMEI_JOUDAN", Text(row.upper), kRowValueDepth)
            .Element("JUUSYO_SIMEI_GEDAN", Text(row.lower), kRowValueDepth)
            .Element("KOUJIMEI_SIZAIMEI_JOUDAN", Text(row.work), kRowValueDepth)
            .Element("KOUJIMEI_SIZAIMEI_GEDAN", "", kRowValueDepth)
            .Element("SIHARAINENGAPPI", CountText(row.paidOn), kRowValueDepth)
            .Element("SIHARAIKINGAKU", AmountText(row.amount), kRowValueDepth)
            .Element("HITUYOUKEIHIGAKU", AmountText(row.expensePart), kRowValueDepth)
            .EndRow("SYUUZENHI_UTIWAKE");
    }
    return out.Result();
}

int ClOutPutXML::WriteRentedPropertySummary(ClXmlWriter* writer)
{
    // The summary is one record read from the start of the eighth buffer. Its elements are written
    // without an explicit depth.
    auto summary = RowAt<StRentedPropertySummary>(realEstate->buffers[7], 0);
    ElementWriter out(writer, progress);
    out.Element("JUUTAKU_TATEMONO_IKKODATE", CountText(summary.homesDetached))
        .Element("JUUTAKU_TATEMONO_IKKODATEIGAI", CountText(summary.homesOther))
        .Element("JUUTAKU_TOTI_KEIYAKU", CountText(summary.homeLandContracts))
        .Element("JUUTAKU_TOTI_SOUMENSEKI", AreaText(summary.homeLandArea, 2))
        .Element("JUUTAKUIGAI_TATEMONO_IKKODATE", CountText(summary.otherDetached))
        .Element("JUUTAKUIGAI_TATEMONO_IKKODATEIGAI", CountText(summary.otherBuildings))
        .Element("JUUTAKUIGAI_TOTI_KEIYAKU", CountText(summary.otherLandContracts))
        .Element("JUUTAKUIGAI_TOTI_SOUMENSEKI", AreaText(summary.otherLandArea, 2))
        .Element("CHUUSYAJOU_YANETUKI", CountText(summary.roofedParking))
        .Element("CHUUSYAJOU_AOZORA", CountText(summary.openParking));
    // One test at the end: the writer's result reflects any failed element of the chain.
    return out.Result();
}

}  // namespace incometax::statement
