// A live query that a walk steps through one row at a time, so nothing the
// walk delivers is held beyond the current row: the journal and ledger walks
// and the fixed-asset walk use it.
#pragma once

#include <ledgerheart/store/connection.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ledgerheart_private.h"

namespace ledgerheart::detail {

class LiveQuery {
public:
    LiveQuery(std::shared_ptr<Connection> store, std::string sql, std::vector<int64_t> values);
    // Makes `position` the index of the next row delivered: steps forward
    // from the current row, or runs the query again for an earlier one.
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
