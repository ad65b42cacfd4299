// The journal's lines of a ledger scope in ledger order (date, entry, line),
// for the ledger pass to sort out to their accounts.
//
// A join of the entries of the date index to their lines through the entry
// index gives this order, searching the entry index once per entry. Entries
// are mostly numbered in date order, so the lines are walked in entry order
// beside the entries and searched for only where the entries' numbers go
// back or leap; where that happens often (books entered out of date order)
// the rest of the lines come from the join.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ledger_pass.h"
#include "line_query.h"

namespace ledgerheart::detail {

class LinesInLedgerOrder {
public:
    // Throws StoreError.
    LinesInLedgerOrder(Connection& store, const LedgerScope& scope);
    // The next line: false after the last. Throws StoreError.
    bool Next(LineRow* line, LineSides* sides);

private:
    void Place(int64_t entry);
    void Search(int64_t entry);
    void Advance();
    void Join();

    Connection& store_;
    const LedgerScope& scope_;
    layer::store::Statement entries_;
    layer::store::Statement lines_;
    std::vector<int64_t> lineValues_;  // ?1 the entry searched from
    std::optional<layer::store::Statement> joined_;
    int64_t entry_ = 0;  // the entry whose lines are being read
    bool placed_ = false;
    bool haveLine_ = false;
    int64_t lineEntry_ = 0;
    // Entries placed and searches made since the last look at their ratio.
    int64_t placedSinceLook_ = 0;
    int64_t searchesSinceLook_ = 0;
};

}  // namespace ledgerheart::detail
