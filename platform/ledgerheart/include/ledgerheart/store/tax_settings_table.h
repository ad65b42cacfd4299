// Data-set database: the consumption-tax settings (one row).
#pragma once

#include <ledgerheart/store/table.h>

namespace layer::store {

struct TaxSettingsRow {
    int64_t id = 1;
    int64_t filingCategory = 0;  // 0 exempt, 1 simplified, 2 standard
    int64_t rounding = 0;
    int64_t creditMethod = 0;
    int64_t mainBusiness = 0;  // 0 none, 1-6
    int64_t taxIncluded = 0;
    int64_t sumTaxFlag = 0;
    int64_t sumTaxValue = 0;
    bool operator==(const TaxSettingsRow&) const = default;
};

const Table<TaxSettingsRow>& TaxSettingsTable();

// The data set's settings; the defaults when the row is missing.
TaxSettingsRow ReadTaxSettings(Connection& connection);

}  // namespace layer::store
