// The posting date of a ledger line as era text ("令和6年4月1日"), style 0 of
// the shared data helper, kept per date: the lines of a run carry only the
// few hundred dates of the chosen months, so each is looked up once.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace corptax {

class LedgerDateText {
public:
    // Empty when no era holds the date.
    const std::string& Format(int32_t date);

private:
    std::unordered_map<int32_t, std::string> texts_;
};

}  // namespace corptax
