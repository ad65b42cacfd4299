// The journal lines of generated books, drawn one at a time, and their form
// in the plain-text journal.
#include <algorithm>

#include "generator_private.h"

namespace demodata::detail {

// Per 40 lines: 17 sales-type lines (taxable at 10 % over five business
// categories and at the reduced 8 %, a return, an export, a non-taxable and
// an out-of-scope receipt), 17 purchase-type lines (taxable from invoice
// issuers at 10 % and 8 %, from other suppliers under the 80 % measure,
// for common use, a return, non-taxable, out of scope, and an import's
// national and local tax) and 6 transfers without tax.
const std::vector<TaxMixKind> kTaxMix = {
    {5, Flow::Sale, 1, 1000, false, 5, 0, 100},        // services
    {1, Flow::Sale, 1, 1000, false, 1, 0, 100},        // wholesale
    {1, Flow::Sale, 1, 1000, false, 3, 0, 100},        // manufacturing
    {1, Flow::Sale, 1, 1000, false, 4, 0, 100},        // other business
    {1, Flow::Sale, 1, 1000, false, 6, 0, 100},        // real estate
    {3, Flow::Sale, 1, 800, true, 2, 0, 80},           // food at retail, reduced rate
    {1, Flow::Sale, 1, 800, true, 1, 0, 80},           // food at wholesale, reduced rate
    {1, Flow::SaleReturn, 6, 1000, false, 5, 0, 100},  // a return of services
    {1, Flow::Sale, 2, 0, false, 0, 0, 0},             // export, exempt
    {1, Flow::Sale, 3, 0, false, 0, 0, 0},             // non-taxable (interest, land rent)
    {1, Flow::Sale, 0, 0, false, 0, 0, 0},             // out of scope (subsidy)
    {6, Flow::Purchase, 21, 1000, false, 0, 0, 100},   // from invoice issuers
    {2, Flow::Purchase, 21, 800, true, 0, 0, 80},      // food from invoice issuers
    {2, Flow::Purchase, 21, 1000, false, 0, 80, 100},  // from other suppliers, 80 % measure
    {1, Flow::Purchase, 23, 1000, false, 0, 0, 100},   // for common use
    {1, Flow::PurchaseReturn, 25, 1000, false, 0, 0, 100},
    {1, Flow::Purchase, 24, 0, false, 0, 0, 0},      // non-taxable (insurance)
    {2, Flow::Purchase, 30, 0, false, 0, 0, 0},      // out of scope (wages)
    {1, Flow::Purchase, 41, 1000, false, 0, 0, 78},  // import, national tax 7.8 %
    {1, Flow::Purchase, 44, 1000, false, 0, 0, 0},   // import, local tax (the amount)
    {6, Flow::Transfer, 0, 0, false, 0, 0, 0},
};

namespace {

// The kind of line n: 17 is prime to 40, so each run of 40 lines visits every
// slot once and the kinds are spread over the run instead of bunched.
const TaxMixKind& KindOfLine(int64_t n)
{
    int slot = static_cast<int>(n * 17 % 40);
    for (const auto& kind : kTaxMix) {
        if (slot < kind.perForty) return kind;
        slot -= kind.perForty;
    }
    return kTaxMix.back();
}

int64_t Pick(const std::vector<int64_t>& codes, Random& random)
{
    return codes[random() % codes.size()];
}

// The side that carries the category; the other side carries amount and tax
// together, so the line balances.
void SetTaxedSide(store::JournalLineRow& line, bool debit, const TaxMixKind& kind, int64_t amount,
                  int64_t tax)
{
    (debit ? line.debitAmount : line.creditAmount) = amount;
    (debit ? line.debitTax : line.creditTax) = tax;
    (debit ? line.debitCategory : line.creditCategory) = kind.category;
    (debit ? line.debitRate : line.creditRate) = kind.rate;
    (debit ? line.debitReduced : line.creditReduced) = kind.reduced ? 1 : 0;
    (debit ? line.debitBusiness : line.creditBusiness) = kind.business;
    (debit ? line.debitInvoice : line.creditInvoice) = kind.invoice;
    (debit ? line.creditAmount : line.debitAmount) = amount + tax;
}

store::JournalLineRow DrawTaxMixLine(int64_t n, const Chart& chart, Random& random)
{
    const TaxMixKind& kind = KindOfLine(n);
    // Whole thousands of yen, so every rate's tax comes out in whole yen.
    int64_t yen = 1000 * (1 + static_cast<int64_t>(random() % 1000));
    // The local part of an import's tax is 2.2 % of its value.
    int64_t amount = (kind.category == 44 ? yen * 22 / 1000 : yen) * kUnit;
    int64_t tax = yen * kind.taxPerMille / 1000 * kUnit;
    store::JournalLineRow line;
    if (kind.flow == Flow::Transfer) {
        bool toLiabilities = random() % 2 == 0;
        line.debitCode = Pick(toLiabilities ? chart.assets : chart.liabilities, random);
        line.creditCode = Pick(toLiabilities ? chart.liabilities : chart.assets, random);
        line.debitAmount = line.creditAmount = amount;
        return line;
    }
    // Which accounts each flow posts, and on which side its tax stands.
    struct Posting {
        Flow flow;
        const std::vector<int64_t> Chart::*debit;
        const std::vector<int64_t> Chart::*credit;
        bool taxedDebit;
    };
    static constexpr Posting kPostings[] = {
        {Flow::Sale, &Chart::assets, &Chart::revenues, false},
        {Flow::SaleReturn, &Chart::revenues, &Chart::assets, true},
        {Flow::Purchase, &Chart::expenses, &Chart::assets, true},
        {Flow::PurchaseReturn, &Chart::assets, &Chart::expenses, false},
    };
    for (const auto& posting : kPostings) {
        if (posting.flow != kind.flow) continue;
        line.debitCode = Pick(chart.*posting.debit, random);
        line.creditCode = Pick(chart.*posting.credit, random);
        SetTaxedSide(line, posting.taxedDebit, kind, amount, tax);
    }
    return line;
}

}  // namespace

store::JournalLineRow DrawLine(int64_t n, bool taxMix, const Chart& chart, Random& random)
{
    if (taxMix) return DrawTaxMixLine(n, chart, random);
    store::JournalLineRow line;
    int64_t yen = 1 + static_cast<int64_t>(random() % 1000000);
    switch (random() % 4) {
        case 0:  // a taxed purchase paid from an asset account
            line.debitCode = Pick(chart.expenses, random);
            line.creditCode = Pick(chart.assets, random);
            line.debitCategory = 21;
            line.debitRate = 1000;
            line.debitTax = yen / 10 * kUnit;
            break;
        case 1:  // a taxed sale into an asset account
            line.debitCode = Pick(chart.assets, random);
            line.creditCode = Pick(chart.revenues, random);
            line.creditCategory = 1;
            line.creditRate = 1000;
            line.creditTax = yen / 10 * kUnit;
            break;
        case 2:
            line.debitCode = Pick(chart.assets, random);
            line.creditCode = Pick(chart.liabilities, random);
            break;
        default:
            line.debitCode = Pick(chart.liabilities, random);
            line.creditCode = Pick(chart.assets, random);
            break;
    }
    // The side without tax carries the other side's tax too, so the line balances.
    line.debitAmount = yen * kUnit + line.creditTax;
    line.creditAmount = yen * kUnit + line.debitTax;
    return line;
}

void WriteLedgerEntry(std::ostream& journal, const store::JournalEntryRow& entry,
                      const store::JournalLineRow& line, const Chart& chart)
{
    // The chart is sorted by code and holds every code a line names.
    auto account = [&](int64_t code) -> const store::AccountRow& {
        return *std::lower_bound(chart.accounts.begin(), chart.accounts.end(), code,
                                 [](const store::AccountRow& row, int64_t c) { return row.code < c; });
    };
    // The core posts a side's tax to the output-tax account for sales-type
    // categories and to the input-tax account for the others.
    auto suspense = [&](int64_t category) { return account(category <= 20 ? kOutputTax : kInputTax); };
    int32_t d = static_cast<int32_t>(entry.date);
    journal << d / 10000 << '/' << (d / 100 % 100 < 10 ? "0" : "") << d / 100 % 100 << '/'
            << (d % 100 < 10 ? "0" : "") << d % 100 << " * Entry " << entry.entryNo << '\n';
    journal << "    " << LedgerAccount(account(line.debitCode)) << "  " << line.debitAmount / kUnit
            << " JPY\n";
    if (line.debitTax)
        journal << "    " << LedgerAccount(suspense(line.debitCategory)) << "  " << line.debitTax / kUnit
                << " JPY\n";
    journal << "    " << LedgerAccount(account(line.creditCode)) << "  " << -line.creditAmount / kUnit
            << " JPY\n";
    if (line.creditTax)
        journal << "    " << LedgerAccount(suspense(line.creditCategory)) << "  " << -line.creditTax / kUnit
                << " JPY\n";
    journal << '\n';
}

}  // namespace demodata::detail
