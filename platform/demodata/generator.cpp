// Seeded generation of large books, written in bulk in one transaction.
#include <demodata/builder.h>
#include <demodata/generator.h>
#include <ledgerheart/fiscal_calendar.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>

#include "staged_files.h"

namespace demodata {

namespace {

namespace store = layer::store;

constexpr int32_t kFirstDay = 20240401, kLastDay = 20250331;
constexpr int64_t kInputTax = 99900000, kOutputTax = 99910000, kResult = 99920000;

struct Chart {
    std::vector<store::AccountRow> accounts;
    std::vector<store::SummaryMemberRow> members;
    std::vector<int64_t> assets, liabilities, revenues, expenses;
};

// Codes 1000+: a fifth each liabilities, revenues and expenses, the rest assets.
Chart MakeChart(int64_t count)
{
    Chart chart;
    auto add = [&](int64_t code, const char* name, int64_t nature, int64_t side, int64_t kind, int64_t role) {
        store::AccountRow row;
        row.code = code;
        row.key = std::string(6, 'G') + std::string(reinterpret_cast<const char*>(&code), 8) + "AC";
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
    chart.members = {
        {100000, kInputTax}, {200000, kOutputTax}, {300000, kResult}, {600000, 400000}, {600000, 500000}};
    for (int64_t i = 0; i < count; ++i) {
        int64_t code = (1000 + i) * 10000;
        int64_t group = i % 5;
        if (group == 2) {
            add(code, "Liability", 0x80481010, 2, 0, 0);
            chart.liabilities.push_back(code);
            chart.members.push_back({200000, code});
        } else if (group == 3) {
            add(code, "Revenue", 0x40888010, 2, 0, 0);
            chart.revenues.push_back(code);
            chart.members.push_back({400000, code});
        } else if (group == 4) {
            add(code, "Expense", 0x40882010, 1, 0, 0);
            chart.expenses.push_back(code);
            chart.members.push_back({500000, code});
        } else {
            add(code, "Asset", 0x80881010, 1, 0, 0);
            chart.assets.push_back(code);
            chart.members.push_back({100000, code});
        }
    }
    std::sort(chart.accounts.begin(), chart.accounts.end(),
              [](const auto& a, const auto& b) { return a.code < b.code; });
    return chart;
}

std::string LedgerAccount(const store::AccountRow& account)
{
    const char* top = account.nature & 0x40000000 ? (account.side == 2 ? "Income" : "Expenses")
                      : account.side == 2         ? "Liabilities"
                                                  : "Assets";
    return std::string(top) + ":A" + std::to_string(account.code / 10000);
}

}  // namespace

void Generate(const GenerateOptions& options)
{
    if (options.lines < 1 || options.lines > 100000000)
        throw std::invalid_argument("LINES must be 1 to 100000000");
    if (options.accounts < 5 || options.accounts > 8900)
        throw std::invalid_argument("ACCOUNTS must be 5 to 8900");
    std::filesystem::create_directories(options.dataFolder);
    Chart chart = MakeChart(options.accounts);
    std::string dataId = DefaultDataId(1);
    detail::StagedFiles staged;
    auto stagedStore = staged.Stage(store::DataSetFile(options.dataFolder, dataId));
    auto stagedManagement = staged.Stage(store::ManagementFile(options.dataFolder));

    std::mt19937_64 random(options.seed);
    std::ofstream journal;
    if (options.ledgerJournal) {
        journal.open(*options.ledgerJournal, std::ios::binary | std::ios::trunc);
        if (!journal) throw std::invalid_argument("cannot write " + options.ledgerJournal->string());
    }
    {
        auto connection = store::OpenStore(stagedStore, store::StoreKind::DataSet, store::OpenMode::Create);
        // A staged file is renamed into place only once complete, so nothing
        // needs a journal while it is written.
        connection->Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
        store::Transaction transaction(*connection);
        store::JournalEntryTable().DropIndexes(*connection);
        store::JournalLineTable().DropIndexes(*connection);
        for (const auto& account : chart.accounts) store::AccountTable().Insert(*connection, account);
        for (const auto& member : chart.members) store::SummaryMemberTable().Insert(*connection, member);
        layer::FiscalCalendar calendar(kFirstDay, kLastDay, 31);
        std::vector<int32_t> days;
        for (int32_t date = kFirstDay; date <= kLastDay; ++date)
            if (layer::IsValidDate(date)) days.push_back(date);
        std::vector<int32_t> dates(static_cast<size_t>(options.lines));
        for (auto& date : dates) date = days[random() % days.size()];
        std::sort(dates.begin(), dates.end());
        store::Statement entries(*connection, store::JournalEntryTable().InsertSql());
        store::Statement lines(*connection, store::JournalLineTable().InsertSql());
        auto pick = [&](const std::vector<int64_t>& codes) { return codes[random() % codes.size()]; };
        std::map<int64_t, const store::AccountRow*> byCode;
        for (const auto& account : chart.accounts) byCode[account.code] = &account;
        for (int64_t n = 0; n < options.lines; ++n) {
            store::JournalEntryRow entry;
            entry.entryNo = n + 1;
            entry.voucherNo = n + 1;
            entry.slipSerial = n + 1;
            entry.date = dates[static_cast<size_t>(n)];
            entry.monthIndex = calendar.MonthIndexOfDate(static_cast<int32_t>(entry.date));
            store::JournalLineRow line;
            line.serial = n + 1;
            line.entryNo = n + 1;
            line.lineNo = 1;
            line.monthIndex = entry.monthIndex;
            int64_t yen = 1 + static_cast<int64_t>(random() % 1000000);
            switch (random() % 4) {
                case 0:  // a taxed purchase paid from an asset account
                    line.debitCode = pick(chart.expenses);
                    line.creditCode = pick(chart.assets);
                    line.debitCategory = 21;
                    line.debitRate = 1000;
                    line.debitTax = yen / 10 * 10000;
                    break;
                case 1:  // a taxed sale into an asset account
                    line.debitCode = pick(chart.assets);
                    line.creditCode = pick(chart.revenues);
                    line.creditCategory = 1;
                    line.creditRate = 1000;
                    line.creditTax = yen / 10 * 10000;
                    break;
                case 2:
                    line.debitCode = pick(chart.assets);
                    line.creditCode = pick(chart.liabilities);
                    break;
                default:
                    line.debitCode = pick(chart.liabilities);
                    line.creditCode = pick(chart.assets);
                    break;
            }
            // The side without tax carries the other side's tax too, so the line balances.
            line.debitAmount = yen * 10000 + line.creditTax;
            line.creditAmount = yen * 10000 + line.debitTax;
            line.description = "G" + std::to_string(n + 1);
            store::JournalEntryTable().BindRow(entries, entry);
            entries.Run();
            store::JournalLineTable().BindRow(lines, line);
            lines.Run();
            if (journal.is_open()) {
                int32_t d = static_cast<int32_t>(entry.date);
                journal << d / 10000 << '/' << (d / 100 % 100 < 10 ? "0" : "") << d / 100 % 100 << '/'
                        << (d % 100 < 10 ? "0" : "") << d % 100 << " * Entry " << entry.entryNo << '\n';
                journal << "    " << LedgerAccount(*byCode[line.debitCode]) << "  "
                        << line.debitAmount / 10000 << " JPY\n";
                if (line.debitTax)
                    journal << "    " << LedgerAccount(*byCode[kInputTax]) << "  " << line.debitTax / 10000
                            << " JPY\n";
                journal << "    " << LedgerAccount(*byCode[line.creditCode]) << "  "
                        << -line.creditAmount / 10000 << " JPY\n";
                if (line.creditTax)
                    journal << "    " << LedgerAccount(*byCode[kOutputTax]) << "  " << -line.creditTax / 10000
                            << " JPY\n";
                journal << '\n';
            }
        }
        store::JournalEntryTable().CreateIndexes(*connection);
        store::JournalLineTable().CreateIndexes(*connection);
        transaction.Commit();
        connection->Execute("ANALYZE");
    }
    {
        auto connection =
            store::OpenStore(stagedManagement, store::StoreKind::Management, store::OpenMode::Create);
        store::Transaction transaction(*connection);
        store::UserTable().Insert(*connection, {"bench", "bench", "", "", ""});
        store::SessionTable().Insert(*connection, {"current_user", "bench"});
        store::SelectionTable().Insert(*connection, {"bench", 1, 1});
        store::DataSetRow info;
        info.dataNo = 1;
        info.dataId = dataId;
        info.name = "Generated";
        info.fiscalFirstDay = kFirstDay;
        info.fiscalLastDay = kLastDay;
        info.kind = 1;
        info.companiesAct = 1;
        info.selectionFirstNo = 1;
        info.aux.assign(256, '\0');
        store::DataSetTable().Insert(*connection, info);
        transaction.Commit();
    }
    if (journal.is_open()) {
        journal.close();
        if (!journal) throw std::invalid_argument("cannot write " + options.ledgerJournal->string());
    }
    layer::CloseLedgerStores();
    staged.Commit();
}

}  // namespace demodata
