// Data-set database: line definitions of the blue/white return statements.
// A line takes its amount from accounts (with signs) or from a formula over
// other rows of the same statement; some lines feed the monthly record.
#pragma once

#include <ledgerheart/store/table.h>

namespace layer::store {

enum StatementKind : int64_t {
    kProfitAndLoss = 0,
    kAssets = 1,
    kLiabilitiesAndCapital = 2,
    kManufacturingCost = 3
};

// Which entry of the monthly record a line feeds.
enum MonthlySource : int64_t {
    kNotMonthly = 0,
    kMonthlySales = 1,
    kHouseholdConsumption = 2,
    kMiscellaneousIncome = 3,
    kMonthlyPurchases = 4
};

struct StatementLineRow {
    int64_t returnType = 3;  // 3 blue, 4 white
    int64_t sumType = 0;     // 0 general, 1 real estate, 2 farm
    int64_t statement = kProfitAndLoss;
    int64_t rowNo = 0;
    int64_t lineCode = 0;
    std::string name;      // Shift_JIS
    int64_t freeName = 0;  // 1 = the name is the line's own (free line)
    std::string formula;   // e.g. "+1+2-5"; empty for account lines
    int64_t monthlySource = kNotMonthly;
    bool operator==(const StatementLineRow&) const = default;
};

struct StatementLineAccountRow {
    int64_t returnType = 3;
    int64_t sumType = 0;
    int64_t statement = kProfitAndLoss;
    int64_t rowNo = 0;
    int64_t code = 0;
    int64_t sign = 1;
    bool operator==(const StatementLineAccountRow&) const = default;
};

const Table<StatementLineRow>& StatementLineTable();
const Table<StatementLineAccountRow>& StatementLineAccountTable();

}  // namespace layer::store
