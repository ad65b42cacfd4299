// A live query over journal lines that the ledger and journal walks step
// through one row at a time, and the filling of a line record from a row.
#pragma once

#include <ledgerheart/store/connection.h>
#include <ledgerheart/sum_records.h>

#include <memory>
#include <string>
#include <vector>

#include "ledgerheart_private.h"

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

class LineQuery {
public:
    LineQuery(std::shared_ptr<Connection> store, std::string sql, std::vector<int64_t> values);
    // Makes `position` the index of the next row delivered.
    void Seek(size_t position);
    // Steps to the next row: true with a row to read.
    bool Next();
    const layer::store::Statement& row() const { return *statement_; }

private:
    std::shared_ptr<Connection> store_;
    std::string sql_;
    std::vector<int64_t> values_;
    std::unique_ptr<layer::store::Statement> statement_;
    size_t delivered_ = 0;
    bool done_ = false;
};

}  // namespace ledgerheart::detail
