// The breakdown lists of business and other income, from the general saved
// data: wages, family employees, the bad-debt reserve, interest, land rent,
// fees, special matters, customers and suppliers, the association.
#include <string>

#include <cstring>

#include "breakdown_values.h"
#include "element_writer.h"
#include "list_rows.h"
#include "out_put_xml.h"
#include "saved_layouts.h"
#include "statement_text.h"

namespace incometax::statement {

namespace {

// Byte stride between customer or supplier slots in the trade buffer. Slot i (counted from 1)
// starts at the list's base plus (i - 1) * 72, so the third slot sits 144 bytes in and the fifth,
// which holds the others total, sits 288 bytes in.
constexpr size_t kTradeSlotSize = 72;

// A wage row has content when its name is non-empty or any of its five numbers is non-zero, so a
// row holding only a name still counts.
bool HasContent(const StWageRow& row)
{
    return row.name[0] != '\0' || row.age != 0 || row.months != 0 || row.wages != 0 || row.bonus != 0 ||
           row.taxWithheld != 0;
}

// Same test as for wage rows, with the relationship text added, so a row whose only entry is a
// relationship also counts.
bool HasContent(const StPersonRow& row)
{
    return row.name[0] != '\0' || row.relationship[0] != '\0' || row.age != 0 || row.months != 0 ||
           row.wages != 0 || row.bonus != 0 || row.taxWithheld != 0;
}

}  // namespace

// Writes the catch-all line after the named rows, always in this element order. The content flag
// is computed once over all five values and handed to each of the three amounts, so every amount
// gets the same flag.
void WriteOthersLine(ElementWriter& out, int32_t headCount, int32_t months, int64_t wages, int64_t bonus,
                     int64_t tax)
{
    bool content = headCount != 0 || months != 0 || wages != 0 || bonus != 0 || tax != 0;
    out.Element("SONOTA_NINBUN", CountText(headCount))
        .Element("SONOTA_JUUJITUKISUU", CountText(months))
        .Element("SONOTA_KYUURYOU", PersonAmountText(wages, content))
        .Element("SONOTA_SYOUYO", PersonAmountText(bonus, content))
        .Element("SONOTA_GENSENZEIGAKU", PersonAmountText(tax, content));
}

// The blue layout writes name, relationship, age, months and the three amounts. The other layout
// writes name, age, relationship and months with no amounts, so the order of age and relationship
// differs between the two.
void WriteFamilyValues(ElementWriter& out, const StPersonRow& row, bool blue, int depth)
{
    bool content = HasContent(row);
    out.Element("SIMEI", Text(row.name), depth);
    if (blue) {
        out.Element("ZOKUGARA", Text(row.relationship), depth)
            .Element("NENREI", CountText(row.age), depth)
            .Element("JUUJITUKISUU", CountText(row.months), depth)
            .Element("KYUURYOU", PersonAmountText(row.wages, content), depth)
            .Element("SYOUYO", PersonAmountText(row.bonus, content), depth)
            .Element("GENSENZEIGAKU", PersonAmountText(row.taxWithheld, content), depth);
    } else {
        out.Element("NENREI", CountText(row.age), depth)
            .Element("ZOKUGARA", Text(row.relationship), depth)
            .Element("JUUJITUKISUU", CountText(row.months), depth);
    }
}

// Wage rows have one layout for every return kind: six values in a fixed order, each at the given
// depth.
void WriteWageValues(ElementWriter& out, const StWageRow& row, int depth)
{
    bool content = HasContent(row);
    out.Element("SIMEI", Text(row.name), depth)
        .Element("NENREI", CountText(row.age), depth)
        .Element("JUUJITUKISUU", CountText(row.months), depth)
        .Element("KYUURYOU", PersonAmountText(row.wages, content), depth)
        .Element("SYOUYO", PersonAmountText(row.bonus, content), depth)
        .Element("GENSENZEIGAKU", PersonAmountText(row.taxWithheld, content), depth);
}

// paymentKind decides which payment element carries row.payment. A value of 0 fills KENRIKIN and
// leaves KOUSINRYOU empty, and 1 does the reverse. Any other value writes neither element, while
// rent and the expense part are written in every case.
void WriteLandRentAmounts(ElementWriter& out, const StLandRentRow& row)
{
    if (row.paymentKind == 0)
        out.Element("KENRIKIN", AmountText(row.payment), kRowValueDepth)
            .Element("KOUSINRYOU", "", kRowValueDepth);
    else if (row.paymentKind == 1)
        out.Element("KENRIKIN", "", kRowValueDepth)
            .Element("KOUSINRYOU", AmountText(row.payment), kRowValueDepth);
    out.Element("TINSYAKURYOU", AmountText(row.rent), kRowValueDepth)
        .Element("HITUYOUKEIHIGAKU", AmountText(row.expensePart), kRowValueDepth);
}

// Writes personRows numbered rows from the third general buffer, reading row i at kWageSlots + (i
// - 1) * kPersonRowSize. When othersLine is 1 it then writes the catch-all line. The returned
// value is the writer's result after all elements.
int ClOutPutXML::WriteWageList(ClXmlWriter* writer, int personRows, int othersLine)
{
    ElementWriter out(writer, progress);
    const uint8_t* slots = general->buffers[2];
    for (int i = 1; i <= personRows; ++i) {
        auto row = RowAt<StWageRow>(slots, general::kWageSlots + (i - 1) * kPersonRowSize);
        out.StartRow("KYUURYOU_UTIWAKE", i);
        WriteWageValues(out, row, kRowValueDepth);
        out.EndRow("KYUURYOU_UTIWAKE");
    }
    if (othersLine == 1) {
        // A white return keeps the others line in slot 4, a blue one in slot 6.
        size_t slot = personRows == 3 ? 3 : 5;
        // With 4 named rows, indexes 0 to 3 are the named rows and index 5 is the others line.
        // With 3 named rows, indexes 0 to 2 are named and index 3 is the others line. Any count
        // other than 3 selects index 5, and the row's age field supplies the head count.
        auto row = RowAt<StWageRow>(slots, general::kWageSlots + slot * kPersonRowSize);
        WriteOthersLine(out, row.age, row.months, row.wages, row.bonus, row.taxWithheld);
    }
    return out.Result();
}

// Writes at most four rows whatever rows says. Every kind other than a white return takes the blue
// layout.
int ClOutPutXML::WriteFamilyList(ClXmlWriter* writer, const StDATAINFO* dataSet, int rows)
{
    ElementWriter out(writer, progress);
    for (int i = 1; i <= rows && i <= 4; ++i) {
        auto row = RowAt<StPersonRow>(general->buffers[1], general::kFamilyRows + (i - 1) * kPersonRowSize);
        out.StartRow("SENJUUSYA_UTIWAKE", i);
        WriteFamilyValues(out, row, dataSet->kind != kWhiteReturn, kRowValueDepth);
        out.EndRow("SENJUUSYA_UTIWAKE");
    }
    return out.Result();
}

// Reads four amounts from the second general buffer at kBadDebt[0] to kBadDebt[3], in element
// order. The rate element is always the fixed text "1".
int ClOutPutXML::WriteBadDebtReserve(ClXmlWriter* writer)
{
    const uint8_t* buffer = general->buffers[1];
    auto amount = [&](size_t index) { return AmountText(RowAt<int64_t>(buffer, general::kBadDebt[index])); };
    ElementWriter out(writer, progress);
    out.Element("KOBETU_KURIIREGAKU", amount(0))
        .Element("IKKATU_KURIIREGOUKEIGAKU", amount(1))
        .Element("IKKATU_KURIIRERITU", "1")
        .Element("IKKATU_KURIIREGENDOGAKU", amount(2))
        .Element("IKKATU_KURIIREGAKU", amount(3));
    return out.Result();
}

// rows is cut to at most 2 before the shared counterpart writer runs. Interest and fees read the
// same fourth buffer from different base offsets.
int ClOutPutXML::WriteInterestList(ClXmlWriter* writer, int rows)
{
    ElementWriter out(writer, progress);
    WriteCounterpartRows(out, general->buffers[3], general::kInterestRows, std::min(rows, 2), "RISI_UTIWAKE",
                         kInterestAmounts<StCounterpartRow>);
    return out.Result();
}

// Writes at most two rows, each read at kLandRentRows + (i - 1) * kLandRentRowSize in the fifth
// buffer. The lower property line is always written empty.
int ClOutPutXML::WriteLandRentList(ClXmlWriter* writer, int rows)
{
    ElementWriter out(writer, progress);
    for (int i = 1; i <= rows && i <= 2; ++i) {
        auto row =
            RowAt<StLandRentRow>(general->buffers[4], general::kLandRentRows + (i - 1) * kLandRentRowSize);
        out.StartRow("TIDAI_UTIWAKE", i)
            .Element("JUUSYO_SIMEI_JOUDAN", Text(row.first), kRowValueDepth)
            .Element("JUUSYO_SIMEI_GEDAN", Text(row.second), kRowValueDepth)
            .Element("TINSYAKUBUKKEN_JOUDAN", Text(row.property), kRowValueDepth)
            .Element("TINSYAKUBUKKEN_GEDAN", "", kRowValueDepth);
        WriteLandRentAmounts(out, row);
        out.EndRow("TIDAI_UTIWAKE");
    }
    return out.Result();
}

int ClOutPutXML::WriteFeeList(ClXmlWriter* writer, int rows)
{
    ElementWriter out(writer, progress);
    WriteCounterpartRows(out, general->buffers[3], general::kFeeRows, std::min(rows, 2), "ZEIRISI_UTIWAKE",
                         kFeeAmounts<StCounterpartRow>);
    return out.Result();
}

// Reads the special matters as text from the sixth general buffer and passes flagged as true,
// which selects ExtraLines::Flagged for the split.
int ClOutPutXML::WriteSpecialMatters(ClXmlWriter* writer, int width, int count)
{
    ElementWriter out(writer, progress);
    return WriteSplitLines(out, reinterpret_cast<const char*>(general->buffers[5]), width, count, true);
}

// Always writes exactly count elements, named TOKUSYUJIJOU1 up to TOKUSYUJIJOU followed by count.
// When the split yields fewer lines the rest are empty: for example, count 10 with 7 lines leaves
// elements 8 to 10 empty. A count of 0 or less writes nothing.
int ClOutPutXML::WriteSplitLines(ElementWriter& out, const char* text, int width, int count, bool flagged)
{
    StSpecialMatterLines split =
        SplitSpecialMatters(text, static_cast<size_t>(width), static_cast<size_t>(count),
                            flagged ? ExtraLines::Flagged : ExtraLines::Dropped);
    // The overflow warning is set before any element is written, so it stays set even if writing
    // fails afterwards.
    if (split.overflow) SetFlag(kTooManyLinesFlag);
    for (int k = 1; k <= count; ++k) {
        std::string name = "TOKUSYUJIJOU" + std::to_string(k);
        size_t index = static_cast<size_t>(k - 1);
        out.Element(name.c_str(), index < split.lines.size() ? split.lines[index] : std::string());
    }
    return out.Result();
}

// Does nothing when no flag array is attached or the index is at or past kWarningFlagCount. A flag
// set here is never cleared here.
void ClOutPutXML::SetFlag(size_t flag)
{
    if (warningFlags != nullptr && flag < kWarningFlagCount) warningFlags[flag] = 1;
}

namespace {

// Customers or suppliers: four slots with their registration numbers, the
// total of the others, and for a white return the reduced-rate part.
int WriteTradeList(ElementWriter& out, const uint8_t* buffer, bool white, int rows, bool sales)
{
    // The sales flag picks the row tag, the slot base and the registration-number base. Customers
    // and suppliers live in the same buffer at different bases.
    const char* row = sales ? "URIAGE_UTIWAKE" : "SIIRE_UTIWAKE";
    size_t slots = sales ? general::kSalesSlots : general::kPurchaseSlots;
    size_t numbers = sales ? general::kSalesNumbers : general::kPurchaseNumbers;
    // Writes at most four rows. The registration number for row i is copied from a separate array
    // at numbers + (i - 1) * kNumberWidth, not from the slot.
    for (int i = 1; i <= rows && i <= 4; ++i) {
        auto slot = RowAt<StTradeSlot>(buffer, slots + (i - 1) * kTradeSlotSize);
        char number[general::kNumberWidth];
        std::memcpy(number, buffer + numbers + (i - 1) * general::kNumberWidth, sizeof number);
        out.StartRow(row, i)
            .Element(sales ? "URIAGESAKIMEI" : "SIIRESAKIMEI", Text(slot.name), kRowValueDepth)
            .Element("SYOZAITI", Text(slot.location), kRowValueDepth)
            .Element("TOUROKUBANGOU_HOUJINBANGOU", Text(number), kRowValueDepth)
            .Element(sales ? "URIAGEKINGAKU" : "SIIREKINGAKU", AmountText(slot.amount), kRowValueDepth)
            .EndRow(row);
    }
    // The fifth slot holds the total of all others and is written even when rows is 0.
    auto others = RowAt<StTradeSlot>(buffer, slots + 4 * kTradeSlotSize);
    out.Element(sales ? "JOUKIIGAI_URIAGESAKIKEI" : "JOUKIIGAI_SIIRESAKIKEI", AmountText(others.amount));
    // Only a white return adds the reduced-rate part, read as one int64_t at a fixed offset.
    if (white) {
        size_t reduced = sales ? general::kWhiteReducedSales : general::kWhiteReducedPurchases;
        out.Element("UKINOUTI_KEIGENZEIRITU", AmountText(RowAt<int64_t>(buffer, reduced)));
    }
    return out.Result();
}

}  // namespace

// Sales and purchases differ only in the flag passed on. The white layout is chosen by the return
// kind, so any other kind skips the reduced-rate element.
int ClOutPutXML::WriteSalesList(ClXmlWriter* writer, const StDATAINFO* dataSet, int rows)
{
    ElementWriter out(writer, progress);
    return WriteTradeList(out, general->buffers[6], dataSet->kind == kWhiteReturn, rows, true);
}

int ClOutPutXML::WritePurchaseList(ClXmlWriter* writer, const StDATAINFO* dataSet, int rows)
{
    ElementWriter out(writer, progress);
    return WriteTradeList(out, general->buffers[6], dataSet->kind == kWhiteReturn, rows, false);
}

// strnlen stops at kAssociationNameWidth, so a name that fills the field without a terminating
// zero is still cut at the field's width.
int ClOutPutXML::WriteAssociationName(ClXmlWriter* writer)
{
    const char* name = reinterpret_cast<const char*>(general->buffers[0] + general::kAssociationName);
    std::string text(name, strnlen(name, general::kAssociationNameWidth));
    ElementWriter out(writer, progress);
    return out.Element("KANYUUDANTAIMEI", text).Result();
}

}  // namespace incometax::statement
