// What the generator's files share: the generated chart, the drawing of one
// journal line, the fixed assets and the sole proprietor's blue books.
// Files: generator.cpp, generated_chart.cpp, generated_lines.cpp,
// generated_assets.cpp, generated_blue_books.cpp.
#pragma once

#include <demodata/generator.h>
#include <ledgerheart/store/account_tables.h>
#include <ledgerheart/store/dataset_tables.h>
#include <ledgerheart/store/journal_tables.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace demodata::detail {

namespace store = layer::store;

using Random = std::mt19937_64;

// One yen in the store's units.
inline constexpr int64_t kUnit = 10000;

inline constexpr int64_t kInputTax = 99900000, kOutputTax = 99910000, kResult = 99920000;
// The sole proprietor's own accounts: owner's drawings, owner's contributions
// and capital.
inline constexpr int64_t kDrawings = 99300000, kContributions = 99400000, kCapital = 99500000;

// Codes 1000+: a fifth each liabilities, revenues and expenses, the rest
// assets. A sole proprietor's chart splits the revenues and expenses between
// the general and the real-estate income (every fourth one real estate, and
// with farm income the one before it the farm's) and adds the owner's
// accounts.
struct Chart {
    std::vector<store::AccountRow> accounts;
    std::vector<store::SummaryMemberRow> members;
    std::vector<int64_t> assets, liabilities, revenues, expenses;
    std::vector<int64_t> rentRevenues, rentExpenses;  // sole proprietor: the real-estate part
    std::vector<int64_t> farmRevenues, farmExpenses;  // sole proprietor with farm income
};
Chart MakeChart(int64_t count, bool soleProprietor, bool farm = false);
// "Assets:A1234" and the like: the account in the plain-text journal.
std::string LedgerAccount(const store::AccountRow& account);

// Draws journal line `n` (0-based) of the books: its accounts, amounts and
// tax. Without the tax mix, a quarter each taxed purchases and taxed sales
// at 10 % and two quarters transfers between assets and liabilities (the
// draws of the first generator, so its books stay as they were). With the
// tax mix, every 40 lines hold the kinds of kTaxMix in a fixed spread.
store::JournalLineRow DrawLine(int64_t n, bool taxMix, const Chart& chart, Random& random);

// One kind of the tax mix: how many of every 40 lines, which flow of money,
// and the tax category, rate (percent x 100, 0 = the standard rate of the
// period), reduced flag, business category (sales), invoice measure
// (purchases) and the tax in thousandths of the amount.
enum class Flow { Sale, SaleReturn, Purchase, PurchaseReturn, Transfer };
struct TaxMixKind {
    int perForty;
    Flow flow;
    int category, rate;
    bool reduced;
    int business, invoice, taxPerMille;
};
extern const std::vector<TaxMixKind> kTaxMix;

// Writes the line as an entry of the plain-text journal: each side on its
// account, each side's tax on the suspense account of its category.
void WriteLedgerEntry(std::ostream& journal, const store::JournalEntryRow& entry,
                      const store::JournalLineRow& line, const Chart& chart);

// What the sole proprietor's saved breakdowns repeat of the journal, with
// tax: the general sales and purchases (and their reduced-rate parts) and
// the rents of the real-estate income.
struct BookTotals {
    int64_t sales = 0, purchases = 0, reducedSales = 0, reducedPurchases = 0, rents = 0;
    void Add(const store::JournalLineRow& line, const Chart& chart);
};

// `count` fixed assets with their year record of the data set's fiscal year,
// their breakdowns and the asset kinds, inserted through `connection`.
void WriteAssets(store::Connection& connection, const store::DataSetRow& dataSet, int64_t count,
                 uint64_t seed);

// The blue-return statement lines with the chart's accounts attached, and
// the saved breakdowns of the general and the real-estate income.
void WriteBlueBooks(store::Connection& connection, const Chart& chart, const BookTotals& totals,
                    uint64_t seed);

}  // namespace demodata::detail
