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
    char description[sizeof(StSWKTINFO::description)];  // cut at 60 bytes, zero-filled
};

void ReadLine(const layer::store::Statement& row, LineRow* line);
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
