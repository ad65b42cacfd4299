// The sections of each income kind inside its element: which statements,
// breakdown lists and blocks a blue and a white return hold, in order.
#include <string>

#include "blue_deduction.h"
#include "breakdown_values.h"
#include "element_writer.h"
#include "out_put_xml.h"
#include "saved_layouts.h"

namespace incometax::statement {

namespace {

// Gives a table's entry count as the int that WriteLines and WriteKindLines take.
template <class Entry>
int CountOf(std::span<const Entry> table)
{
    return static_cast<int>(table.size());
}

// One section: its start tag, what `content` writes inside, its end tag.
// After a failure nothing more is written, so sections simply follow each
// other.
template <class Content>
void Section(ElementWriter& out, const char* name, Content content)
{
    out.Start(name);
    // The content callable runs only while out is still good. A zero result from it marks out
    // failed, so a list writer returning 0 keeps every later section's content from running.
    if (out.Ok() && !content()) out.Fail();
    out.End(name);
}

}  // namespace

// Writes into the caller's writer rather than a new one, in a fixed order: twelve monthly sales
// URIAGEKINGAKU1 to 12, household consumption, miscellaneous income and reduced-rate sales, then
// twelve purchases and reduced-rate purchases. The two reduced-rate amounts come from the sixth
// general buffer; everything else comes from monthly.
int ClOutPutXML::WriteMonthly(ElementWriter& out)
{
    const uint8_t* matters = general->buffers[5];
    for (int m = 0; m < 12; ++m)
        out.Element(("URIAGEKINGAKU" + std::to_string(m + 1)).c_str(), AmountText(monthly->sales[m]));
    out.Element("KAJISYOUHI", AmountText(monthly->householdConsumption))
        .Element("ZATUSYUNYU", AmountText(monthly->miscellaneousIncome))
        .Element("URIAGE_UTI_KEIGENZEIRITU", AmountText(RowAt<int64_t>(matters, general::kReducedSales)));
    for (int m = 0; m < 12; ++m)
        out.Element(("SIIREKINGAKU" + std::to_string(m + 1)).c_str(), AmountText(monthly->purchases[m]));
    out.Element("SIIRE_UTI_KEIGENZEIRITU", AmountText(RowAt<int64_t>(matters, general::kReducedPurchases)));
    return out.Result();
}

int ClOutPutXML::WriteGeneral(ClXmlWriter* writer, const StDATAINFO* dataSet)
{
    ElementWriter out(writer, progress);
    // Turns a line table into a section body. The span is captured by value and every table passed
    // here has static storage, so the body stays valid when Section calls it.
    auto lines = [&](std::span<const StLINEMAPINFO> table) {
        return [this, writer, table] { return WriteLines(writer, table.data(), CountOf(table)); };
    };
    // A blue return writes fifteen sections and a white one ten. Any other kind writes no section
    // and returns out's result unchanged.
    if (dataSet->kind == kBlueReturn) {
        Section(out, "SONEKIKEISANSYO", lines(LineMapAoIppanPL()));
        Section(out, "TUKIBETUURIAGESHIIRE", [&] { return WriteMonthly(out); });
        // Four named wage rows place the others line at slot index 5. The white branch passes 3
        // rows, and its special matters allow 13 lines instead of 10.
        Section(out, "KYUURYOUTINGIN", [&] { return WriteWageList(writer, 4, 1); });
        Section(out, "SENJUUSYA", [&] { return WriteFamilyList(writer, dataSet, 4); });
        Section(out, "KASIDAOREKURIIRE", [&] { return WriteBadDebtReserve(writer); });
        Section(out, "AOIROKOUJO", [&] { return WriteBlueDeductionGeneral(writer, dataSet); });
        Section(out, "RISIWARIBIKIRYOU", [&] { return WriteInterestList(writer, 2); });
        Section(out, "TIDAIYATIN", [&] { return WriteLandRentList(writer, 2); });
        Section(out, "ZEIRISIHOUSYUU", [&] { return WriteFeeList(writer, 2); });
        Section(out, "TOKUSYUJIJOU", [&] { return WriteSpecialMatters(writer, 30, 10); });
        // The balance sheet uses kind-marked entries, so it goes through WriteKindLines rather
        // than the lines helper.
        Section(out, "TAISYAKUTAISYOUHYO",
                [&] { return WriteKindLines(writer, LineMapIppanBS().data(), CountOf(LineMapIppanBS())); });
        Section(out, "SEIZOUGENKA", lines(LineMapSeizoGenka()));
        Section(out, "URIAGEMEISAI", [&] { return WriteSalesList(writer, dataSet, 4); });
        Section(out, "SIIREMEISAI", [&] { return WritePurchaseList(writer, dataSet, 4); });
        Section(out, "OTHER", [&] { return WriteAssociationName(writer); });
    } else if (dataSet->kind == kWhiteReturn) {
        Section(out, "SONEKIKEISANSYO", lines(LineMapSiroIppanPL()));
        Section(out, "KYUURYOUTINGIN", [&] { return WriteWageList(writer, 3, 1); });
        Section(out, "SENJUUSYA", [&] { return WriteFamilyList(writer, dataSet, 3); });
        Section(out, "RISIWARIBIKIRYOU", [&] { return WriteInterestList(writer, 2); });
        Section(out, "TIDAIYATIN", [&] { return WriteLandRentList(writer, 2); });
        Section(out, "ZEIRISIHOUSYUU", [&] { return WriteFeeList(writer, 2); });
        Section(out, "TOKUSYUJIJOU", [&] { return WriteSpecialMatters(writer, 30, 13); });
        Section(out, "URIAGEMEISAI", [&] { return WriteSalesList(writer, dataSet, 4); });
        Section(out, "SIIREMEISAI", [&] { return WritePurchaseList(writer, dataSet, 4); });
        Section(out, "OTHER", [&] { return WriteAssociationName(writer); });
    }
    return out.Result();
}

// Picks the real-estate layout by return kind the same way as the general element. Kinds other
// than blue and white produce no sections.
int ClOutPutXML::WriteRealEstate(ClXmlWriter* writer, const StDATAINFO* dataSet)
{
    ElementWriter out(writer, progress);
    if (dataSet->kind == kBlueReturn) {
        auto profitAndLoss = [&] {
            // DeductionChoiceText can give nullptr. The && chain then stops, so the section fails
            // and the land-debt interest is not written.
            const char* choice = DeductionChoiceText(general->buffers[0][general::kDeductionChoice]);
            // Each step runs only if the previous one succeeded: if WriteLines returns 0, neither
            // the choice element nor the interest is written.
            return WriteLines(writer, LineMapAoFudousanPL().data(), CountOf(LineMapAoFudousanPL())) &&
                   choice != nullptr && out.Element("AOIROKOUJO_SENTAKU", choice).Ok() &&
                   WriteLandDebtInterest(writer);
        };
        Section(out, "SONEKIKEISANSYO", profitAndLoss);
        Section(out, "FUDOUSANSYUUNYUU", [&] { return WriteRentalList(writer, 9999); });
        Section(out, "KYUURYOUTINGIN", [&] { return WriteRealEstateWageList(writer, 2, 0); });
        Section(out, "SENJUUSYA", [&] { return WriteRealEstateFamilyList(writer, dataSet, 1); });
        Section(out, "TIDAIYATIN", [&] { return WriteRealEstateLandRentList(writer, dataSet, 2); });
        Section(out, "KARIIREKINRISI", [&] { return WriteLoanList(writer, 3); });
        Section(out, "ZEIRISIHOUSYUU", [&] { return WriteRealEstateFeeList(writer, 2); });
        Section(out, "TAISYAKUTAISYOUHYO", [&] {
            return WriteKindLines(writer, LineMapFudousanBS().data(), CountOf(LineMapFudousanBS()));
        });
        Section(out, "TOKUSYUJIJOU", [&] { return WriteRealEstateSpecialMatters(writer, 30, 25); });
    } else if (dataSet->kind == kWhiteReturn) {
        // The white profit and loss has no deduction-choice element, only the lines followed by
        // the land-debt interest.
        auto profitAndLoss = [&] {
            return WriteLines(writer, LineMapSiroFudousanPL().data(), CountOf(LineMapSiroFudousanPL())) &&
                   WriteLandDebtInterest(writer);
        };
        Section(out, "SONEKIKEISANSYO", profitAndLoss);
        Section(out, "FUDOUSANSYUUNYUU", [&] { return WriteRentalList(writer, 9999); });
        // White passes 1 wage row with the others line; blue passes 2 rows without it. Family,
        // loan and special-matter sizes also differ by kind, and only white adds the repair list
        // and the rented-property summary.
        Section(out, "KYUURYOUTINGIN", [&] { return WriteRealEstateWageList(writer, 1, 1); });
        Section(out, "SENJUUSYA", [&] { return WriteRealEstateFamilyList(writer, dataSet, 2); });
        Section(out, "TIDAIYATIN", [&] { return WriteRealEstateLandRentList(writer, dataSet, 2); });
        Section(out, "KARIIREKINRISI", [&] { return WriteLoanList(writer, 2); });
        Section(out, "ZEIRISIHOUSYUU", [&] { return WriteRealEstateFeeList(writer, 2); });
        Section(out, "TOKUSYUJIJOU", [&] { return WriteRealEstateSpecialMatters(writer, 60, 7); });
        Section(out, "SYUUZENHI", [&] { return WriteRepairList(writer, 3); });
        Section(out, "KASITUKEFUDOUSAN", [&] { return WriteRentedPropertySummary(writer); });
    }
    return out.Result();
}

// The farm element has one layout for every return kind; dataSet reaches only the blue deduction.
int ClOutPutXML::WriteFarm(ClXmlWriter* writer, const StDATAINFO* dataSet)
{
    ElementWriter out(writer, progress);
    auto profitAndLoss = [&] {
        // beef is read from the first farm buffer. Its element is written after the lines and only
        // when they succeeded.
        int64_t beef = RowAt<int64_t>(farm->buffers[0], farm::kBeefSpecialRule);
        return WriteLines(writer, LineMapNougyouPL().data(), CountOf(LineMapNougyouPL())) &&
               out.Element("NIKUYOUGYUU_TOKUREI", AmountText(beef)).Ok();
    };
    Section(out, "SONEKIKEISANSYO", profitAndLoss);
    Section(out, "SYUUNYUUKINGAKU", [&] { return WriteFarmProductLists(writer, 6, 3); });
    Section(out, "NOUSANBUTUIGAITANAOROSI", [&] { return WriteFarmInventoryLists(writer, 5, 7, 3); });
    Section(out, "YATOININHI", [&] { return WriteHiredLabourList(writer, 3, 1); });
    Section(out, "SENJUUSYA", [&] { return WriteFarmFamilyList(writer, 4); });
    Section(out, "KAJUGYUUBAHIYOU", [&] { return WriteFarmRaisingCostList(writer, 2); });
    Section(out, "TINSYAKURYOU", [&] { return WriteFarmRentList(writer, 2); });
    Section(out, "RISIWARIBIKIRYOU", [&] { return WriteFarmInterestList(writer, 2); });
    Section(out, "ZEIRISIHOUSYUU", [&] { return WriteFarmFeeList(writer, 2); });
    Section(out, "KASIDAOREKURIIRE", [&] { return WriteFarmBadDebtReserve(writer); });
    Section(out, "AOIROKOUJO", [&] { return WriteBlueDeductionFarm(writer, dataSet); });
    Section(out, "TOKUSYUJIJOU", [&] { return WriteFarmSpecialMatters(writer, 30, 10); });
    Section(out, "TAISYAKUTAISYOUHYO",
            [&] { return WriteKindLines(writer, LineMapNougyouBS().data(), CountOf(LineMapNougyouBS())); });
    Section(out, "OTHER", [&] { return WriteFarmName(writer); });
    return out.Result();
}

}  // namespace incometax::statement
