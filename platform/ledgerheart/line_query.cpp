// Live journal-line queries and line records.
#include "line_query.h"

#include <cstring>

namespace ledgerheart::detail {

void FillLine(const layer::store::Statement& row, StSWKTINFO* record)
{
    record->serial = static_cast<int32_t>(row.Int(0));
    record->entryNo = static_cast<int32_t>(row.Int(1));
    record->voucherNo = static_cast<int32_t>(row.Int(2));
    record->lineNo = static_cast<int32_t>(row.Int(3));
    record->date = static_cast<int32_t>(row.Int(4));
    record->fullVoucher = static_cast<uint8_t>(row.Int(5));
    record->shape = static_cast<uint8_t>(row.Int(6));
    record->debitCode = static_cast<int32_t>(row.Int(7));
    record->debitDept = static_cast<int32_t>(row.Int(8));
    record->debitAmount = row.Int(9);
    record->debitTax = row.Int(10);
    record->debitCategory = static_cast<uint8_t>(row.Int(11));
    record->creditCode = static_cast<int32_t>(row.Int(12));
    record->creditDept = static_cast<int32_t>(row.Int(13));
    record->creditAmount = row.Int(14);
    record->creditTax = row.Int(15);
    record->creditCategory = static_cast<uint8_t>(row.Int(16));
    std::memset(record->description, 0, sizeof record->description);
    CopyText(record->description, sizeof record->description, row.Blob(17), 60);
    record->entryKind = static_cast<uint8_t>(row.Int(18));
}

std::optional<std::string> LineItemColumn(int32_t item, int16_t side)
{
    switch (item) {
        case 3:
            return std::string(side == 1 ? "l.dr_cat" : "l.cr_cat");
        case 6:
            return std::string("l.entry_no");
        case 17:
            return std::string("l.month_idx");
        default:
            return std::nullopt;
    }
}

LineQuery::LineQuery(std::shared_ptr<Connection> store, std::string sql, std::vector<int64_t> values)
    : store_(std::move(store)), sql_(std::move(sql)), values_(std::move(values))
{
}

void LineQuery::Seek(size_t position)
{
    if (!statement_ || delivered_ > position) {
        statement_ = std::make_unique<layer::store::Statement>(*store_, sql_);
        statement_->BindIntegers(values_);
        delivered_ = 0;
        done_ = false;
    }
    while (delivered_ < position && Next()) {
    }
}

bool LineQuery::Next()
{
    if (!statement_) Seek(0);
    // SQLite restarts a finished statement on the next step; a walk must not.
    if (done_) return false;
    if (!statement_->Step()) {
        done_ = true;
        return false;
    }
    ++delivered_;
    return true;
}

}  // namespace ledgerheart::detail
