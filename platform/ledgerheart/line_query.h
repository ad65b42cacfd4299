// The columns a journal-line walk reads, the filling of a line record from
// a row, and the items a condition may name on a line.
#pragma once

#include <ledgerheart/store/connection.h>
#include <ledgerheart/sum_records.h>

#include <string>
#include <vector>

#include "ledgerheart_private.h"
#include "live_query.h"

namespace ledgerheart::detail {

// A line's own columns, and its entry's, as a walk selects them.
inline constexpr const char* kLineOwnColumns =
    "l.serial, l.entry_no, l.line_no, l.dr_code, l.dr_dept, l.dr_amount, l.dr_tax, l.dr_cat, "
    "l.cr_code, l.cr_dept, l.cr_amount, l.cr_tax, l.cr_cat, l.description";
inline constexpr int kLineOwnColumnCount = 14;
inline constexpr const char* kEntryColumns = "e.voucher_no, e.date, e.full_voucher, e.shape, e.entry_kind";
// Columns every line walk selects first, in this order (FillLine reads
// them): the line's own, then its entry's.
inline const std::string kLineColumns = std::string(kLineOwnColumns) + ", " + kEntryColumns;
inline constexpr int kLineColumnCount = 19;

// What a walk keeps of one journal line (the columns above), wide fields
// first so that it packs tight in the ledger pass's temporary file.
struct LineRow {
    int64_t debitAmount, debitTax, creditAmount, creditTax;
    int32_t serial, entryNo, voucherNo, lineNo, date;
    int32_t debitCode, debitDept, creditCode, creditDept;
    uint8_t fullVoucher, shape, entryKind, debitCategory, creditCategory;
    // The text cut at 60 bytes: its first descriptionLength bytes, then a
    // zero; the bytes past that are left as they were.
    uint8_t descriptionLength;
    char description[sizeof(StSWKTINFO::description)];
};

// The codes and tax categories of a line as stored: which ledgers a line
// belongs to is decided on these, as the ledger queries compare them, not on
// the record's narrower fields (a corrupt code past 32 bits must not land on
// the account its low bits name).
struct LineSides {
    int64_t debitCode, creditCode, debitCategory, creditCategory;
};

// Reads each column of the row once.
void ReadLine(const layer::store::Statement& row, LineRow* line, LineSides* sides);
// The line's own columns, from the first.
void ReadLineItems(const layer::store::Statement& row, LineRow* line, LineSides* sides);
// The entry's columns (kEntryColumns) from `first` on.
void ReadEntryItems(const layer::store::Statement& row, int first, LineRow* line);
// The record's description is zero-filled past the text.
void FillLine(const LineRow& line, StSWKTINFO* record);
void FillLine(const layer::store::Statement& row, StSWKTINFO* record);

// The items a condition may name on a journal line: the tax category of a
// side, the entry number and the month index.
std::optional<std::string> LineItemColumn(int32_t item, int16_t side);
// The same items for the consumption-tax queries, which read each side's tax
// index: the month is written so the store does not look lines up by it
// (through the account indexes) but tests it in the tax index's rows.
std::optional<std::string> TaxLineItemColumn(int32_t item, int16_t side);

}  // namespace ledgerheart::detail
