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

// Columns every line walk selects first, in this order (FillLine reads them).
inline constexpr const char* kLineColumns =
    "l.serial, l.entry_no, e.voucher_no, l.line_no, e.date, e.full_voucher, e.shape, "
    "l.dr_code, l.dr_dept, l.dr_amount, l.dr_tax, l.dr_cat, "
    "l.cr_code, l.cr_dept, l.cr_amount, l.cr_tax, l.cr_cat, l.description, e.entry_kind";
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
// The record's description is zero-filled past the text.
void FillLine(const LineRow& line, StSWKTINFO* record);
void FillLine(const layer::store::Statement& row, StSWKTINFO* record);

// The items a condition may name on a journal line: 3 the tax category of a
// side, 6 the entry number, 17 the month index.
std::optional<std::string> LineItemColumn(int32_t item, int16_t side);
// The same items for the consumption-tax queries, which read each side's tax
// index: the month is written so the store does not look lines up by it
// (through the account indexes) but tests it in the tax index's rows.
std::optional<std::string> TaxLineItemColumn(int32_t item, int16_t side);

}  // namespace ledgerheart::detail
