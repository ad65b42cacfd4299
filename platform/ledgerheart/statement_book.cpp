// Statement lines evaluated from their definitions over the account sums.
#include "statement_book.h"

#include <ledgerheart/store/tax_settings_table.h>

#include <cstring>
#include <limits>

namespace ledgerheart::detail {

namespace {

constexpr size_t kColumns = 15;

bool IsBalanceSheet(int64_t statement)
{
    return statement == layer::store::kAssets || statement == layer::store::kLiabilitiesAndCapital;
}

}  // namespace

int32_t StatementBook::Load(const std::string& dataId, std::unique_ptr<StatementBook>* book)
{
    // The data set must be attached before its store is opened; otherwise that failure code is
    // returned and the book is left untouched.
    if (int32_t result = AttachedDataSet(dataId); result != kOk) return result;
    try {
        auto store = DataSetStore(dataId);
        auto loaded = std::make_unique<StatementBook>();
        for (auto& line : layer::store::Select(*store, layer::store::StatementLineTable(), ""))
            loaded->lines_.emplace(Key{line.returnType, line.sumType, line.statement, line.rowNo}, line);
        for (auto& account : layer::store::Select(*store, layer::store::StatementLineAccountTable(), ""))
            loaded->accounts_.emplace(
                Key{account.returnType, account.sumType, account.statement, account.rowNo}, account);
        // A parent's first row carries it with its sub-accounts; later rows
        // of the same code (the repeat row) are left out.
        for (const auto& row : ComputeAccountSums(*store, std::nullopt)) loaded->sums_.emplace(row.code, row);
        // The book is only handed out after every table has been read. On an exception, *book is
        // not changed.
        loaded->taxIncluded_ = layer::store::ReadTaxSettings(*store).taxIncluded != 0;
        *book = std::move(loaded);
        return kOk;
    } catch (const std::exception& error) {
        return StoreFailure(error);
    }
}

StatementBook::Columns StatementBook::AccountColumns(int64_t code) const
{
    Columns columns{};
    auto found = sums_.find(code);
    // An account without sums contributes zero to every column.
    if (found == sums_.end()) return columns;
    const StKAMOKUSUMINFO& row = found->second;
    int64_t debit[kColumns], credit[kColumns];
    std::memcpy(debit, taxIncluded_ ? row.debitIncl : row.debitExcl, sizeof debit);
    std::memcpy(credit, taxIncluded_ ? row.creditIncl : row.creditExcl, sizeof credit);
    for (size_t c = 0; c < kColumns; ++c)
        columns[c] = row.side == 1 ? debit[c] - credit[c] : credit[c] - debit[c];
    return columns;
}

StatementBook::Columns StatementBook::Evaluate(const Key& key, std::vector<Key>& path) const
{
    Columns columns{};
    // Results are memoized per key, so a row referenced by many formulas is computed once per
    // book.
    if (auto done = evaluated_.find(key); done != evaluated_.end()) return done->second;
    auto line = lines_.find(key);
    if (line == lines_.end()) return columns;
    // The path holds the rows being evaluated further up this chain. Meeting one of them again
    // returns zero for that reference instead of recursing forever.
    for (const Key& open : path)
        if (open == key) return columns;
    path.push_back(key);
    auto [begin, end] = accounts_.equal_range(key);
    for (auto it = begin; it != end; ++it) {
        Columns account = AccountColumns(it->second.code);
        // A line's account sign multiplies every column, so -1 subtracts the account.
        for (size_t c = 0; c < kColumns; ++c) columns[c] += it->second.sign * account[c];
    }
    // A formula that does not parse contributes nothing; only the accounts are counted.
    for (const auto& reference : layer::store::ParseFormula(line->second.formula)
                                     .value_or(std::vector<layer::store::FormulaTerm>{})) {
        // A negative statement in a reference means the same statement as the referring line.
        Key target{key.returnType, key.sumType, reference.statement < 0 ? key.statement : reference.statement,
                   reference.rowNo};
        Columns referenced = Evaluate(target, path);
        for (size_t c = 0; c < kColumns; ++c) columns[c] += reference.sign * referenced[c];
    }
    path.pop_back();
    evaluated_[key] = columns;
    return columns;
}

std::vector<StAOSUMINFO> StatementBook::Lines(int64_t returnType, int64_t sumType, int64_t statement) const
{
    std::vector<StAOSUMINFO> records;
    for (auto it =
             lines_.lower_bound(Key{returnType, sumType, statement, std::numeric_limits<int64_t>::min()});
         it != lines_.end() && it->first.returnType == returnType && it->first.sumType == sumType &&
         it->first.statement == statement;
         ++it) {
        std::vector<Key> path;
        Columns columns = Evaluate(it->first, path);
        StAOSUMINFO record;
        std::memset(&record, 0, sizeof record);
        record.rowNo = static_cast<int32_t>(it->first.rowNo);
        record.lineCode = static_cast<int32_t>(it->second.lineCode);
        // A name is copied only for lines marked with a free name; other lines leave the name
        // zeroed.
        if (it->second.freeName != 0) CopyText(record.name, sizeof record.name, it->second.name, 127);
        int64_t year = 0;
        for (int64_t value : columns) year += value;
        // For balance-sheet statements, the opening balance is column 0. For example, with column
        // 0 = 100 and the other columns summing to 40, the opening is 100 and the closing is 140.
        record.opening = IsBalanceSheet(statement) ? columns[0] : 0;
        record.closing = year;
        records.push_back(record);
    }
    return records;
}

StAOSUMINFO_TSUKIBETSU StatementBook::Monthly() const
{
    StAOSUMINFO_TSUKIBETSU monthly;
    std::memset(&monthly, 0, sizeof monthly);
    const int64_t blue = 3, general = 0;
    for (const auto& [key, line] : lines_) {
        // Only lines of the blue, general sum type that name a monthly source take part.
        if (key.returnType != blue || key.sumType != general ||
            line.monthlySource == layer::store::kNotMonthly)
            continue;
        std::vector<Key> path;
        Columns columns = Evaluate(key, path);
        // Months by index; the year-end adjustment counts in the last month,
        // the mid-year one in the sixth.
        int64_t months[12] = {};
        for (int m = 0; m < 12; ++m) months[m] = columns[m + 1];
        months[11] += columns[13];
        months[5] += columns[14];
        int64_t year = 0;
        for (int64_t value : columns) year += value;
        for (int m = 0; m < 12; ++m) {
            // Sales and purchases are spread over the months, and several lines of the same source
            // add up.
            if (line.monthlySource == layer::store::kMonthlySales) monthly.sales[m] += months[m];
            if (line.monthlySource == layer::store::kMonthlyPurchases) monthly.purchases[m] += months[m];
        }
        // Household consumption and miscellaneous income are kept only as whole-year totals.
        if (line.monthlySource == layer::store::kHouseholdConsumption) monthly.householdConsumption += year;
        if (line.monthlySource == layer::store::kMiscellaneousIncome) monthly.miscellaneousIncome += year;
    }
    return monthly;
}

void StatementWalk::Select(std::vector<StAOSUMINFO> lines)
{
    // Selecting replaces any earlier selection and rewinds the walk.
    lines_ = std::move(lines);
    next_ = 0;
    selected_ = true;
}

int32_t StatementWalk::First(StAOSUMINFO* line)
{
    next_ = 0;
    return Next(line);
}

int32_t StatementWalk::Next(StAOSUMINFO* line)
{
    // A null line is checked before anything else, then whether a statement was selected, then
    // whether lines remain.
    if (line == nullptr) return kBadArgument;
    if (!selected_) return kNotReady;
    if (next_ >= lines_.size()) return kEndOfData;
    *line = lines_[next_++];
    return kOk;
}

}  // namespace ledgerheart::detail
