// The breakdown lists of farm income, from the farm saved data: income by
// product, hired labour, family employees, raising costs, rent, interest,
// fees, the bad-debt reserve, special matters and the farm's name. The
// quantities kept as text raise warning flags where the filing program
// cannot take them.
#include <string>

#include "breakdown_values.h"
#include "element_writer.h"
#include "list_rows.h"
#include "out_put_xml.h"
#include "saved_layouts.h"

namespace incometax::statement {

namespace {

// Strides of the product and raising-cost rows within their saved buffers.
constexpr size_t kProductRowSize = sizeof(StProductRow);
constexpr size_t kRaisingCostRowSize = sizeof(StRaisingCostRow);

// Warning flags of the product lists.
constexpr size_t kHarvestOverLimit = 0, kProducedOverLimit = 1, kHarvestNotDigits = 2, kProducedNotDigits = 3,
                 kFarmOpeningNotDigits = 4, kFarmClosingNotDigits = 5, kThirdRaisingCost = 11;

// A row has content when either text line begins with a character or any number is nonzero. That
// decides whether a zero amount is written as "0" or left empty.
bool HasFarmContent(const StHiredRow& row)
{
    return row.upper[0] != '\0' || row.lower[0] != '\0' || row.days != 0 || row.cash != 0 ||
           row.inKind != 0 || row.taxWithheld != 0;
}

// The family row's test: a name, a relationship, or any nonzero number.
bool HasFarmContent(const StFarmFamilyRow& row)
{
    return row.name[0] != '\0' || row.relationship[0] != '\0' || row.age != 0 || row.months != 0 ||
           row.wages != 0 || row.bonus != 0 || row.taxWithheld != 0;
}

}  // namespace

// Every product list: field crops, fruit trees and special facilities with
// their stocks, livestock products with their units; then the
// miscellaneous income, whatever the products held.
int ClOutPutXML::WriteFarmProductLists(ClXmlWriter* writer, int fieldCropRows, int otherRows)
{
    // Once a write fails, the ElementWriter writes nothing more. The result is then 0 if any line
    // of any list, or of the miscellaneous income, failed.
    ElementWriter out(writer, progress);
    const uint8_t* products = farm->buffers[1];
    const struct {
        const char* name;
        int rows;
        bool livestock;
    } lists[] = {{"TAHATA_UTIWAKE", fieldCropRows, false},
                 {"KAJU_UTIWAKE", otherRows, false},
                 {"TOKUSYUSISETU_UTIWAKE", otherRows, false},
                 {"TIKUSANBUTU_UTIWAKE", otherRows, true}};
    // The four lists read buffers[1] through one running index. Field crops take fieldCropRows
    // slots and the three others take otherRows each. With 5 and 3, fruit trees take slots 5 to 7,
    // special facilities 8 to 10 and livestock products 11 to 13.
    size_t index = 0;
    bool ended = false;
    for (const auto& list : lists) {
        for (int number = 1; number <= list.rows && !ended && index < farm::kProductRows; ++number, ++index) {
            auto row = RowAt<StProductRow>(products, index * kProductRowSize);
            // A row marked as the end ends every product list.
            if (row.endMarker == -1) {
                // ended stops this list and, through the loop condition, every later one. The
                // miscellaneous income below is still written.
                ended = true;
                break;
            }
            StQuantity harvested = ReadQuantity(Text(row.harvested));
            // The harvested quantity raises the livestock flags in the livestock list and the
            // harvest flags in the others. It is still written when over the limit, and written
            // empty when it is not digits.
            if (harvested.notDigits) SetFlag(list.livestock ? kProducedNotDigits : kHarvestNotDigits);
            if (harvested.number > kQuantityLimit)
                SetFlag(list.livestock ? kProducedOverLimit : kHarvestOverLimit);
            // KUBUN_GEDAN is written empty in every list; the category fills only the upper line.
            out.StartRow(list.name, number)
                .Element("KUBUN_JOUDAN", Text(row.category), kRowValueDepth)
                .Element("KUBUN_GEDAN", "", kRowValueDepth);
            if (list.livestock) {
                // Livestock rows write the area in whole units, with unit "a" only when that is
                // nonzero. They write "kg" only for a quantity taken (digits, nonzero), which
                // includes one over the limit. They have no stock columns.
                int64_t wholeArea = WholeYen(row.area);
                out.Element("SAKUDUKEMENSEKI", wholeArea != 0 ? YenText(wholeArea) : "", kRowValueDepth)
                    .Element("SAKUDUKE_TANNI", wholeArea != 0 ? "a" : "", kRowValueDepth)
                    .Element("SYUUKAKURYOU", harvested.text, kRowValueDepth)
                    .Element("SYUUKAKU_TANNI", harvested.taken() ? "kg" : "", kRowValueDepth)
                    .Element("HANBAIKINGAKU", AmountText(row.sales), kRowValueDepth)
                    .Element("KAJISYOUHI", AmountText(row.householdUse), kRowValueDepth);
            } else {
                // The other lists carry opening and closing stocks, whose non-digit quantities
                // raise their own flags. These have no limit check and no unit elements. The area
                // keeps one decimal, rounded half up, and is empty when 0.
                StQuantity opening = ReadQuantity(Text(row.openingQuantity));
                StQuantity closing = ReadQuantity(Text(row.closingQuantity));
                if (opening.notDigits) SetFlag(kFarmOpeningNotDigits);
                if (closing.notDigits) SetFlag(kFarmClosingNotDigits);
                out.Element("SAKUDUKEMENSEKI", AreaText(row.area, 1), kRowValueDepth)
                    .Element("SYUUKAKURYOU", harvested.text, kRowValueDepth)
                    .Element("KISYU_SUURYOU", opening.text, kRowValueDepth)
                    .Element("KISYU_KINGAKU", AmountText(row.openingAmount), kRowValueDepth)
                    .Element("HANBAIKINGAKU", AmountText(row.sales), kRowValueDepth)
                    .Element("KAJISYOUHI", AmountText(row.householdUse), kRowValueDepth)
                    .Element("KIMATU_SUURYOU", closing.text, kRowValueDepth)
                    .Element("KIMATU_KINGAKU", AmountText(row.closingAmount), kRowValueDepth);
            }
            out.EndRow(list.name);
        }
    }
    const uint8_t* income = farm->buffers[2];
    // At most three rows, whatever otherRows says above three. Row i sits at farm::kIncomeRows +
    // (i - 1) rows in buffers[2], so the third starts two StFarmIncomeRow sizes after it.
    for (int i = 1; i <= otherRows && i <= 3; ++i) {
        auto row = RowAt<StFarmIncomeRow>(
            income, farm::kIncomeRows + static_cast<size_t>(i - 1) * sizeof(StFarmIncomeRow));
        std::string category = Text(row.category);
        // A named category writes its amount also when it is 0.
        std::string amount = AmountText(row.amount);
        // A named category whose amount is under one whole yen writes "0". An unnamed one leaves
        // both elements empty.
        if (amount.empty() && !category.empty()) amount = "0";
        out.StartRow("ZATU_UTIWAKE", i)
            .Element("KUBUN", category, kRowValueDepth)
            .Element("KINGAKU", amount, kRowValueDepth)
            .EndRow("ZATU_UTIWAKE");
    }
    return out.Result();
}

int ClOutPutXML::WriteHiredLabourList(ClXmlWriter* writer, int rows, int othersLine)
{
    ElementWriter out(writer, progress);
    const uint8_t* buffer = farm->buffers[4];
    // At most three named rows, read at farm::kHiredRows in buffers[4]. The days are empty when 0,
    // even in a row with content.
    for (int i = 1; i <= rows && i <= 3; ++i) {
        auto row =
            RowAt<StHiredRow>(buffer, farm::kHiredRows + static_cast<size_t>(i - 1) * sizeof(StHiredRow));
        bool content = HasFarmContent(row);
        out.StartRow("YATOININHI_UTIWAKE", i)
            .Element("SIMEI_JUUSYO_JOUDAN", Text(row.upper), kRowValueDepth)
            .Element("SIMEI_JUUSYO_GEDAN", Text(row.lower), kRowValueDepth)
            .Element("NISSUU", CountText(row.days), kRowValueDepth)
            .Element("GENKIN", PersonAmountText(row.cash, content), kRowValueDepth)
            .Element("GENBUTU", PersonAmountText(row.inKind, content), kRowValueDepth)
            .Element("GENSENZEIGAKU", PersonAmountText(row.taxWithheld, content), kRowValueDepth)
            .EndRow("YATOININHI_UTIWAKE");
    }
    // An othersLine of 1 adds the totals of the others as single values at depth 4, outside any
    // row. Any nonzero count or amount gives them content.
    if (othersLine == 1) {
        auto others = RowAt<StHiredOthers>(buffer, farm::kHiredOthers);
        bool content = others.headCount != 0 || others.days != 0 || others.cash != 0 || others.inKind != 0 ||
                       others.taxWithheld != 0;
        out.Element("SONOTA_NINBUN", CountText(others.headCount))
            .Element("SONOTA_NISSUU", CountText(others.days))
            .Element("SONOTA_GENKIN", PersonAmountText(others.cash, content))
            .Element("SONOTA_GENBUTU", PersonAmountText(others.inKind, content))
            .Element("SONOTA_GENSENZEIGAKU", PersonAmountText(others.taxWithheld, content));
    }
    return out.Result();
}

int ClOutPutXML::WriteFarmFamilyList(ClXmlWriter* writer, int rows)
{
    ElementWriter out(writer, progress);
    // At most four rows, read from buffers[2] at farm::kFamilyRows. Age and months are empty when
    // 0.
    for (int i = 1; i <= rows && i <= 4; ++i) {
        auto row = RowAt<StFarmFamilyRow>(
            farm->buffers[2], farm::kFamilyRows + static_cast<size_t>(i - 1) * sizeof(StFarmFamilyRow));
        bool content = HasFarmContent(row);
        out.StartRow("SENJUUSYA_UTIWAKE", i)
            .Element("SIMEI", Text(row.name), kRowValueDepth)
            .Element("ZOKUGARA", Text(row.relationship), kRowValueDepth)
            .Element("NENREI", CountText(row.age), kRowValueDepth)
            .Element("JUUJITUKISUU", CountText(row.months), kRowValueDepth)
            .Element("KYUURYOU", PersonAmountText(row.wages, content), kRowValueDepth)
            .Element("SYOUYO", PersonAmountText(row.bonus, content), kRowValueDepth)
            .Element("GENSENZEIGAKU", PersonAmountText(row.taxWithheld, content), kRowValueDepth)
            .EndRow("SENJUUSYA_UTIWAKE");
    }
    return out.Result();
}

int ClOutPutXML::WriteFarmRaisingCostList(ClXmlWriter* writer, int maximum)
{
    ElementWriter out(writer, progress);
    const uint8_t* rows = farm->buffers[7];
    // Rows are read until the end marker or a failed write. A row past maximum that is not the end
    // raises kThirdRaisingCost and is not written. With maximum 2, a third unmarked row sets the
    // flag.
    for (int number = 1; out.Ok(); ++number) {
        auto row = RowAt<StRaisingCostRow>(rows, static_cast<size_t>(number - 1) * kRaisingCostRowSize);
        if (row.endMarker == -1) break;
        if (number > maximum) {
            SetFlag(kThirdRaisingCost);
            break;
        }
        out.StartRow("KAJUGYUUBA_UTIWAKE", number)
            .Element("MEISYOU_JOUDAN", Text(row.name), kRowValueDepth)
            .Element("MEISYOU_GEDAN", "", kRowValueDepth)
            .Element("SYUTOKU_NENGAPPI", CountText(row.acquiredOn), kRowValueDepth)
            .Element("KURIKOSIGAKU", AmountText(row.carried), kRowValueDepth)
            .Element("SYUBYOUHI_TANETUKERYOU", AmountText(row.seedlings), kRowValueDepth)
            .Element("HIRYOU_TOUKAHIYOU", AmountText(row.fertiliser), kRowValueDepth)
            .Element("SYUUNYUU", AmountText(row.income), kRowValueDepth)
            .Element("SYUTOKUKAGAKU", AmountText(row.acquisitionCost), kRowValueDepth)
            .EndRow("KAJUGYUUBA_UTIWAKE");
    }
    // The four calculation methods follow the rows, all empty.
    out.Element("KEISANHOUHOU1", "").Element("KEISANHOUHOU2", "").Element("KEISANHOUHOU3", "");
    out.Element("KEISANHOUHOU4", "");
    return out.Result();
}

int ClOutPutXML::WriteFarmRentList(ClXmlWriter* writer, int rows)
{
    ElementWriter out(writer, progress);
    // At most two rows, read from buffers[5] at farm::kRentRows. The quantity is empty when 0.
    for (int i = 1; i <= rows && i <= 2; ++i) {
        auto row = RowAt<StFarmRentRow>(farm->buffers[5],
                                        farm::kRentRows + static_cast<size_t>(i - 1) * sizeof(StFarmRentRow));
        out.StartRow("TINSYAKURYOU_UTIWAKE", i)
            .Element("JUUSYO_SIMEI_JOUDAN", Text(row.upper), kRowValueDepth)
            .Element("JUUSYO_SIMEI_GEDAN", Text(row.lower), kRowValueDepth)
            .Element("KOSAKURYOU_TINKOURYOU", Text(row.kind), kRowValueDepth)
            .Element("MENSEKISUURYOU", CountText(row.quantity), kRowValueDepth)
            .Element("SIHARAIGAKU", AmountText(row.paid), kRowValueDepth)
            .EndRow("TINSYAKURYOU_UTIWAKE");
    }
    return out.Result();
}

int ClOutPutXML::WriteFarmInterestList(ClXmlWriter* writer, int rows)
{
    ElementWriter out(writer, progress);
    // Interest rows come from buffers[5] at farm::kInterestRows, cut to at most two.
    WriteCounterpartRows(out, farm->buffers[5], farm::kInterestRows, std::min(rows, 2), "RISI_UTIWAKE",
                         kInterestAmounts<StFarmCounterpartRow>);
    return out.Result();
}

int ClOutPutXML::WriteFarmFeeList(ClXmlWriter* writer, int rows)
{
    ElementWriter out(writer, progress);
    // Fee rows come from buffers[6] at farm::kFeeRows, also cut to at most two.
    WriteCounterpartRows(out, farm->buffers[6], farm::kFeeRows, std::min(rows, 2), "ZEIRISI_UTIWAKE",
                         kFeeAmounts<StFarmCounterpartRow>);
    return out.Result();
}

int ClOutPutXML::WriteFarmBadDebtReserve(ClXmlWriter* writer)
{
    const uint8_t* buffer = farm->buffers[6];
    // Each amount is an int64 at the offset farm::kBadDebt gives within buffers[6]. It is written
    // empty when it is 0 in whole yen.
    auto amount = [&](size_t index) { return AmountText(RowAt<int64_t>(buffer, farm::kBadDebt[index])); };
    ElementWriter out(writer, progress);
    out.Element("KOBETU_KURIIREGAKU", amount(0))
        .Element("IKKATU_KURIIREGOUKEIGAKU", amount(1))
        .Element("IKKATU_KURIIREGAKU", amount(2));
    return out.Result();
}

int ClOutPutXML::WriteFarmSpecialMatters(ClXmlWriter* writer, int width, int count)
{
    ElementWriter out(writer, progress);
    // The special matters are the text in buffers[8], passed on with the width and count the
    // caller gives.
    return WriteSplitLines(out, reinterpret_cast<const char*>(farm->buffers[8]), width, count, true);
}

int ClOutPutXML::WriteFarmName(ClXmlWriter* writer)
{
    const char* name = reinterpret_cast<const char*>(farm->buffers[0] + farm::kFarmName);
    // The name ends at its NUL or at farm::kFarmNameWidth bytes, whichever comes first, so a full
    // field without a NUL is not read past.
    std::string text(name, strnlen(name, farm::kFarmNameWidth));
    ElementWriter out(writer, progress);
    return out.Element("NOUENMEI", text).Result();
}

}  // namespace incometax::statement
