// Management database: the era table (eras in ascending first-day order).
#pragma once

#include <ledgerheart/store/table.h>

namespace layer::store {

struct EraRow {
    int64_t firstDay = 0;
    int64_t eraNo = 0;
    std::string name;          // Shift_JIS, at most 6 bytes
    std::string abbreviation;  // at most 8 bytes
    bool operator==(const EraRow&) const = default;
};

const Table<EraRow>& EraTable();

// 明治, 大正, 昭和, 平成, 令和 with their first days.
std::vector<EraRow> DefaultEras();

}  // namespace layer::store
