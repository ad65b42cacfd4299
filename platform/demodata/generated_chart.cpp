// The chart of generated books: summary accounts that let the statements
// total, the tax-suspense and result accounts, and the posting accounts.
#include <algorithm>

#include "generator_private.h"

namespace demodata::detail {

// Builds the chart from a fixed set of summary accounts, the core-managed tax and result accounts
// and, for a sole proprietor, drawings, contributions and capital, followed by `count` posting
// accounts. `members` links each summary code to the codes it totals.
Chart MakeChart(int64_t count, bool soleProprietor, bool farm)
{
    Chart chart;
    auto add = [&](int64_t code, const char* name, int64_t nature, int64_t side, int64_t kind, int64_t role) {
        store::AccountRow row;
        row.code = code;
        // The key is six 'G's, then the eight bytes of `code` as they lie in memory, then "AC".
        // That makes 16 bytes, and any zero bytes are kept because the length is given explicitly.
        row.key = std::string(6, 'G') + std::string(reinterpret_cast<const char*>(&code), 8) + "AC";
        // For example, 100000 gives "Assets10" and 10030000 gives "Revenue1003".
        row.formalName = name + std::to_string(code / 10000);
        row.nature = nature;
        row.side = side;
        row.kind = kind;
        row.role = role;
        chart.accounts.push_back(row);
    };
    add(100000, "Assets", 0x80800000, 1, store::kSummaryAccount, 0);
    add(200000, "Liabilities", 0x80400000, 2, store::kSummaryAccount, 0);
    add(300000, "NetAssets", 0x80200000, 2, store::kSummaryAccount, 0);
    add(400000, "Revenues", 0x40888000, 2, store::kSummaryAccount, 0);
    add(500000, "Expenses", 0x40882000, 1, store::kSummaryAccount, 0);
    // The statements need the net income; the corporation-tax file fails without it.
    add(600000, "NetIncome", 0x40200040, 2, store::kSummaryAccount, 0);
    add(kInputTax, "InputTax", 0x80880810, 1, store::kCoreManagedAccount, 0);
    add(kOutputTax, "OutputTax", 0x80484010, 2, store::kCoreManagedAccount, 0);
    add(kResult, "Result", 0x80281048, 2, store::kCoreManagedAccount, store::kCarriesPeriodResult);
    // Input tax totals under assets, output tax under liabilities and the result under net assets.
    // Net income totals both revenues and expenses.
    chart.members = {
        {100000, kInputTax}, {200000, kOutputTax}, {300000, kResult}, {600000, 400000}, {600000, 500000}};
    if (soleProprietor) {
        add(kDrawings, "Drawings", 0x80882100, 1, store::kOrdinaryAccount, 0);
        add(kContributions, "Contributions", 0x80481100, 2, store::kOrdinaryAccount, 0);
        add(kCapital, "Capital", 0x80202010, 2, store::kOrdinaryAccount, 0);
        chart.members.insert(chart.members.end(),
                             {{100000, kDrawings}, {200000, kContributions}, {300000, kCapital}});
    }
    for (int64_t i = 0; i < count; ++i) {
        // i = 0 gives 10000000. Generate caps `count` at 8900, so `code / 10000` runs from 1000 to
        // 9899.
        int64_t code = (1000 + i) * 10000;
        // Within each run of five accounts, groups 0 and 1 become assets, 2 a liability, 3 a
        // revenue and 4 an expense. With count 5 that gives two assets and one of each other kind.
        int64_t group = i % 5;
        // Every fourth revenue and expense of a sole proprietor belongs to the
        // real-estate income.
        bool rent = soleProprietor && i / 5 % 4 == 3;
        // Farm takes block 2 of every four blocks of five, while rent takes block 3, so no account
        // is in both. For example, i = 13 is a farm revenue and i = 18 is a rent revenue.
        bool farmIncome = soleProprietor && farm && i / 5 % 4 == 2;
        if (group == 2) {
            add(code, "Liability", 0x80481010, 2, 0, 0);
            chart.liabilities.push_back(code);
            chart.members.push_back({200000, code});
        } else if (group == 3) {
            add(code, "Revenue", 0x40888010, 2, 0, 0);
            chart.revenues.push_back(code);
            if (rent) chart.rentRevenues.push_back(code);
            if (farmIncome) chart.farmRevenues.push_back(code);
            chart.members.push_back({400000, code});
        } else if (group == 4) {
            add(code, "Expense", 0x40882010, 1, 0, 0);
            chart.expenses.push_back(code);
            if (rent) chart.rentExpenses.push_back(code);
            if (farmIncome) chart.farmExpenses.push_back(code);
            chart.members.push_back({500000, code});
        } else {
            add(code, "Asset", 0x80881010, 1, 0, 0);
            chart.assets.push_back(code);
            chart.members.push_back({100000, code});
        }
    }
    // The core, tax and capital accounts were added before the posting accounts.
    // WriteLedgerEntry's lower_bound lookup needs them all in code order.
    std::sort(chart.accounts.begin(), chart.accounts.end(),
              [](const auto& a, const auto& b) { return a.code < b.code; });
    return chart;
}

std::string LedgerAccount(const store::AccountRow& account)
{
    // Profit-and-loss natures carry 0x40000000 and balance-sheet ones 0x80000000. Side 2 sends
    // revenues to Income, and liabilities, net assets and capital to Liabilities.
    const char* top = account.nature & 0x40000000 ? (account.side == 2 ? "Income" : "Expenses")
                      : account.side == 2         ? "Liabilities"
                                                  : "Assets";
    // For example, a revenue with code 10030000 becomes "Income:A1003".
    return std::string(top) + ":A" + std::to_string(account.code / 10000);
}

}  // namespace demodata::detail
