// Journal-line records filled from the rows of a walk.
#include "line_query.h"

#include <cstring>

namespace ledgerheart::detail {

void ReadLineItems(const layer::store::Statement& row, LineRow* line, LineSides* sides)
{
    // Columns 0-13 in order: serial, entry, line, then the debit side's code, department, amount,
    // tax and category, the same five for credit, and the description.
    line->serial = static_cast<int32_t>(row.Int(0));
    line->entryNo = static_cast<int32_t>(row.Int(1));
    line->lineNo = static_cast<int32_t>(row.Int(2));
    // Codes and categories are kept at full width in sides because the record fields are narrowed:
    // a category of 300 would read as 44 in the uint8_t field.
    sides->debitCode = row.Int(3);
    line->debitCode = static_cast<int32_t>(sides->debitCode);
    line->debitDept = static_cast<int32_t>(row.Int(4));
    line->debitAmount = row.Int(5);
    line->debitTax = row.Int(6);
    sides->debitCategory = row.Int(7);
    line->debitCategory = static_cast<uint8_t>(sides->debitCategory);
    sides->creditCode = row.Int(8);
    line->creditCode = static_cast<int32_t>(sides->creditCode);
    line->creditDept = static_cast<int32_t>(row.Int(9));
    line->creditAmount = row.Int(10);
    line->creditTax = row.Int(11);
    sides->creditCategory = row.Int(12);
    line->creditCategory = static_cast<uint8_t>(sides->creditCategory);
    // At most the field size minus one is copied, so a zero always fits after the text. The length
    // is kept so that FillLine copies only the text.
    line->descriptionLength = static_cast<uint8_t>(
        CopyText(line->description, sizeof line->description, row.Bytes(13), sizeof line->description - 1));
}

// The five entry items are read from column `first` on. This lets a row put them after other
// columns: after the entry number at 0, or after the line's own columns in a joined row.
void ReadEntryItems(const layer::store::Statement& row, int first, LineRow* line)
{
    line->voucherNo = static_cast<int32_t>(row.Int(first));
    line->date = static_cast<int32_t>(row.Int(first + 1));
    line->fullVoucher = static_cast<uint8_t>(row.Int(first + 2));
    line->shape = static_cast<uint8_t>(row.Int(first + 3));
    line->entryKind = static_cast<uint8_t>(row.Int(first + 4));
}

void ReadLine(const layer::store::Statement& row, LineRow* line, LineSides* sides)
{
    ReadLineItems(row, line, sides);
    // In a joined row the line's own columns come first and the entry's follow them.
    ReadEntryItems(row, kLineOwnColumnCount, line);
}

void FillLine(const LineRow& line, StSWKTINFO* record)
{
    record->serial = line.serial;
    record->entryNo = line.entryNo;
    record->voucherNo = line.voucherNo;
    record->lineNo = line.lineNo;
    record->date = line.date;
    record->fullVoucher = line.fullVoucher;
    record->shape = line.shape;
    record->debitCode = line.debitCode;
    record->debitDept = line.debitDept;
    record->debitAmount = line.debitAmount;
    record->debitTax = line.debitTax;
    record->debitCategory = line.debitCategory;
    record->creditCode = line.creditCode;
    record->creditDept = line.creditDept;
    record->creditAmount = line.creditAmount;
    record->creditTax = line.creditTax;
    record->creditCategory = line.creditCategory;
    // Only the text bytes are copied and the rest of the field is zeroed, so no bytes from an
    // earlier record remain behind the text.
    std::memcpy(record->description, line.description, line.descriptionLength);
    std::memset(record->description + line.descriptionLength, 0,
                sizeof record->description - line.descriptionLength);
    record->entryKind = line.entryKind;
}

void FillLine(const layer::store::Statement& row, StSWKTINFO* record)
{
    // For a joined row; the full-width sides are read but dropped.
    LineRow line;
    LineSides sides;
    ReadLine(row, &line, &sides);
    FillLine(line, record);
}

std::optional<std::string> LineItemColumn(int32_t item, int16_t side)
{
    // Columns are named on the alias l. Side matters only for the tax category (debit or credit).
    // The other items ignore it, and items the line table does not carry give nullopt.
    switch (item) {
        case kFindItemTaxCategory:
            return std::string(side == kFindSideDebit ? "l.dr_cat" : "l.cr_cat");
        case kFindItemEntryNumber:
            return std::string("l.entry_no");
        case kFindItemMonthIndex:
            return std::string("l.month_idx");
        default:
            return std::nullopt;
    }
}

std::optional<std::string> TaxLineItemColumn(int32_t item, int16_t side)
{
    // The unary plus leaves the value unchanged but keeps SQLite from using an index on month_idx
    // for this term.
    if (item == kFindItemMonthIndex) return std::string("+l.month_idx");
    return LineItemColumn(item, side);
}

}  // namespace ledgerheart::detail
