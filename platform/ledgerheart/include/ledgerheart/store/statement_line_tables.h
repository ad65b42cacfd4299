// Data-set database: line definitions of the blue/white return statements.
// A line takes its amount from accounts (with signs) or from a formula over
// other rows of the same statement; some lines feed the monthly record.
#pragma once

#include <ledgerheart/store/table.h>

#include <optional>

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

// A formula is a list of signed row references: "+1+2-5" adds rows 1 and 2
// of the same statement and subtracts row 5; a letter before the number
// names another statement of the same return and sum type (p profit and
// loss, a assets, l liabilities and capital, c manufacturing cost), as in
// "+p43". A term without a sign adds.
struct FormulaTerm {
    int64_t sign = 1;
    int64_t statement = -1;  // -1 = the line's own statement
    int64_t rowNo = 0;
    bool operator==(const FormulaTerm&) const = default;
};

// The terms of a formula; nullopt when the text is not one.
std::optional<std::vector<FormulaTerm>> ParseFormula(std::string_view formula);

struct StatementLineRow {
    int64_t returnType = 3;  // 3 blue, 4 white
    int64_t sumType = 0;     // 0 general, 1 real estate, 2 farm
    int64_t statement = kProfitAndLoss;
    int64_t rowNo = 0;
    int64_t lineCode = 0;
    std::string name;      // Shift_JIS
    int64_t freeName = 0;  // 1 = the name is the line's own (free line)
    std::string formula;   // e.g. "+1+2-5" (see ParseFormula); empty for account lines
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
