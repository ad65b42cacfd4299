// The inventories other than farm products: unharvested crops, animals for
// sale and seedlings in fixed slots, then the others, of which only the
// slots that hold something are written and at most a few.
#include <string>

#include "breakdown_values.h"
#include "element_writer.h"
#include "out_put_xml.h"
#include "saved_layouts.h"

namespace incometax::statement {

namespace {

constexpr size_t kInventoryRowSize = sizeof(StInventoryRow);
// Warning flag indices that follow the product lists' flags 0 to 5. kFourthOthersRow marks a
// filled other-inventory row beyond those written.
constexpr size_t kOpeningOverLimit = 6, kOpeningNotDigits = 7, kClosingOverLimit = 8, kClosingNotDigits = 9,
                 kFourthOthersRow = 10;

// A row is empty when every text starts with NUL and both amounts are 0 in whole yen. The end
// marker is not looked at here.
bool IsEmpty(const StInventoryRow& row)
{
    return row.category[0] == '\0' && row.openingQuantity[0] == '\0' && row.closingQuantity[0] == '\0' &&
           WholeYen(row.openingAmount) == 0 && WholeYen(row.closingAmount) == 0;
}

}  // namespace

int ClOutPutXML::WriteFarmInventoryLists(ClXmlWriter* writer, int cropRows, int seedlingRows, int otherRows)
{
    ElementWriter out(writer, progress);
    const uint8_t* rows = farm->buffers[3];
    // A quantity holding a byte other than a digit raises its not-digits flag and is written
    // empty. One above kQuantityLimit raises its over-limit flag but is still written. The unit
    // elements are always empty.
    auto writeRow = [&](const char* list, int number, const StInventoryRow& row) {
        StQuantity opening = ReadQuantity(Text(row.openingQuantity));
        StQuantity closing = ReadQuantity(Text(row.closingQuantity));
        if (opening.notDigits) SetFlag(kOpeningNotDigits);
        if (opening.number > kQuantityLimit) SetFlag(kOpeningOverLimit);
        if (closing.notDigits) SetFlag(kClosingNotDigits);
        if (closing.number > kQuantityLimit) SetFlag(kClosingOverLimit);
        out.StartRow(list, number)
            .Element("KUBUN", Text(row.category), kRowValueDepth)
            .Element("KISYU_SUURYOU", opening.text, kRowValueDepth)
            .Element("KISYU_TANNI", "", kRowValueDepth)
            .Element("KISYU_KINGAKU", AmountText(row.openingAmount), kRowValueDepth)
            .Element("KIMATU_SUURYOU", closing.text, kRowValueDepth)
            .Element("KIMATU_TANNI", "", kRowValueDepth)
            .Element("KIMATU_KINGAKU", AmountText(row.closingAmount), kRowValueDepth)
            .EndRow(list);
    };

    const struct {
        const char* name;
        int rows;
    } lists[] = {{"MISYUUKAKU_UTIWAKE", cropRows},
                 {"HANBAIDOUBUTU_UTIWAKE", cropRows},
                 {"SYUBYOU_UTIWAKE", seedlingRows}};
    // All lists read buffers[3] through one running index. Crops and animals for sale each take
    // cropRows slots, and seedlings take seedlingRows. With 2 and 2, the fixed lists use slots 0
    // to 5 and the others begin at 6. No list reads past farm::kInventoryRows.
    size_t index = 0;
    for (const auto& list : lists) {
        for (int number = 1; number <= list.rows && index < farm::kInventoryRows; ++number, ++index) {
            auto row = RowAt<StInventoryRow>(rows, index * kInventoryRowSize);
            // A row marked as the end ends every inventory list.
            if (row.endMarker == -1) return out.Result();
            writeRow(list.name, number, row);
        }
    }
    int written = 0;
    // Up to otherRows + 1 slots are looked at, so that one filled slot beyond the rows written
    // raises kFourthOthersRow. Empty slots are skipped but still use up a slot.
    for (int slot = 0; slot <= otherRows && index < farm::kInventoryRows; ++slot, ++index) {
        auto row = RowAt<StInventoryRow>(rows, index * kInventoryRowSize);
        if (IsEmpty(row)) continue;
        if (row.endMarker == -1) break;
        if (written == otherRows) {
            SetFlag(kFourthOthersRow);
            break;
        }
        // Rows are numbered by those written, so the numbers stay consecutive across skipped empty
        // slots.
        writeRow("SONOTA_UTIWAKE", ++written, row);
    }
    return out.Result();
}

}  // namespace incometax::statement
