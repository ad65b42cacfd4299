// Live queries stepped one row at a time.
#include "live_query.h"

namespace ledgerheart::detail {

LiveQuery::LiveQuery(std::shared_ptr<Connection> store, std::string sql, std::vector<int64_t> values)
    : store_(std::move(store)), sql_(std::move(sql)), values_(std::move(values))
{
}

void LiveQuery::Seek(size_t position)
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

bool LiveQuery::Next()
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
