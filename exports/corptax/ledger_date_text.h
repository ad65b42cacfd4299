// The posting date of a ledger line as era text ("令和6年4月1日"): era name,
// era year, month and day, with the era table read once per run.
#pragma once

#include <ledgerheart/set_records.h>

#include <cstdint>
#include <string>
#include <vector>

namespace corptax {

class LedgerDateText {
public:
    // Empty when no era holds the date.
    const std::string& Format(int32_t date);

private:
    void LoadEras();
    // 0 with the era and its year, -1 when no era holds the date.
    int32_t FindEra(int32_t date, StGENGOINFO* era, int32_t* eraYear) const;

    bool loaded_ = false;
    std::vector<StGENGOINFO> eras_;
    int32_t lastDate_ = 0;
    std::string lastText_;
};

}  // namespace corptax
