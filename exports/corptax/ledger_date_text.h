// The posting date of a ledger line as era text ("令和6年4月1日"), style 0 of
// the shared data helper, kept per date as the line's 30-byte field holds it:
// the lines of a run carry only the few hundred dates of the chosen months,
// so each is made and cut once, all from one read of the era table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <ledgerheart/set_records.h>

namespace corptax {

class LedgerDateText {
public:
    using Field = std::array<char, 31>;
    // Zero-filled; empty when no era holds the date. Null when the era table
    // could not be read (the helper has shown the failure): a date left
    // empty then would pass for one no era holds.
    const Field* Format(int32_t date);

private:
    std::optional<std::vector<StGENGOINFO>> eras_;
    std::unordered_map<int32_t, Field> texts_;
    // An account's lines come in date order: most ask for the date before.
    int32_t lastDate_ = 0;
    const Field* last_ = nullptr;
};

}  // namespace corptax
