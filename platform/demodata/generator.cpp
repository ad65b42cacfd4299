// Seeded generation of large books, written in bulk in one transaction; the
// journal is drawn line by line, so memory does not grow with the lines.
#include <demodata/builder.h>
#include <demodata/generator.h>
#include <ledgerheart/fiscal_calendar.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store/tax_settings_table.h>
#include <ledgerheart/store_access.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "demodata_private.h"
#include "generator_private.h"
#include "staged_files.h"

namespace demodata {

namespace {

using namespace detail;

store::DataSetRow GeneratedDataSet(bool soleProprietor, int64_t businessForm)
{
    store::DataSetRow info;
    info.dataNo = 1;
    info.dataId = DefaultDataId(1);
    info.selectionFirstNo = 1;
    info.aux.assign(256, '\0');
    if (soleProprietor) {
        info.name = "Generated sole proprietor";
        info.fiscalFirstDay = 20240101;
        info.fiscalLastDay = 20241231;
        info.kind = 3;                     // blue return
        info.businessForm = businessForm;  // 3: general and real-estate income
    } else {
        info.name = "Generated";
        info.fiscalFirstDay = 20240401;
        info.fiscalLastDay = 20250331;
        info.kind = 1;
        info.companiesAct = 1;
    }
    return info;
}

// Standard taxation for the corporation, simplified taxation on books kept
// with tax for the sole proprietor; services as the main business.
store::TaxSettingsRow GeneratedTaxSettings(bool soleProprietor)
{
    store::TaxSettingsRow tax;
    tax.filingCategory = soleProprietor ? 1 : 2;
    tax.mainBusiness = 5;
    tax.taxIncluded = soleProprietor ? 1 : 0;
    return tax;
}

// How many of the lines fall on each day of the fiscal year. The dates are
// drawn first, one per line, and the entries follow in date order.
std::vector<std::pair<int32_t, int64_t>> LinesPerDay(const store::DataSetRow& info, int64_t lines,
                                                     Random& random)
{
    std::vector<std::pair<int32_t, int64_t>> days;
    for (auto date = static_cast<int32_t>(info.fiscalFirstDay); date <= info.fiscalLastDay; ++date)
        if (layer::IsValidDate(date)) days.push_back({date, 0});
    for (int64_t n = 0; n < lines; ++n) ++days[random() % days.size()].second;
    return days;
}

void WriteJournal(store::Connection& connection, const GenerateOptions& options,
                  const store::DataSetRow& info, const Chart& chart, Random& random, std::ofstream& journal,
                  BookTotals& totals)
{
    layer::FiscalCalendar calendar(static_cast<int32_t>(info.fiscalFirstDay),
                                   static_cast<int32_t>(info.fiscalLastDay), 31);
    store::Statement entries(connection, store::JournalEntryTable().InsertSql());
    store::Statement lines(connection, store::JournalLineTable().InsertSql());
    int64_t n = 0;
    for (const auto& [date, count] : LinesPerDay(info, options.lines, random)) {
        for (int64_t i = 0; i < count; ++i, ++n) {
            store::JournalEntryRow entry;
            entry.entryNo = n + 1;
            entry.voucherNo = n + 1;
            entry.slipSerial = n + 1;
            entry.date = date;
            entry.monthIndex = calendar.MonthIndexOfDate(date);
            store::JournalLineRow line = DrawLine(n, options.taxMix, chart, random);
            line.serial = n + 1;
            line.entryNo = n + 1;
            line.lineNo = 1;
            line.monthIndex = entry.monthIndex;
            // Appended, not "G" + text: GCC 12 takes the inlined insertion
            // for an overlapping copy and warns (-Wrestrict).
            std::string description(1, 'G');
            description += std::to_string(n + 1);
            line.description = std::move(description);
            store::JournalEntryTable().BindRow(entries, entry);
            entries.Run();
            store::JournalLineTable().BindRow(lines, line);
            lines.Run();
            if (options.soleProprietor) totals.Add(line, chart);
            if (journal.is_open()) WriteLedgerEntry(journal, entry, line, chart);
        }
    }
}

void WriteBenchManagement(const std::filesystem::path& file, const store::DataSetRow& info)
{
    auto connection = store::OpenStore(file, store::StoreKind::Management, store::OpenMode::Create);
    store::Transaction transaction(*connection);
    store::UserTable().Insert(*connection, {"bench", "bench", "", "", ""});
    store::SessionTable().Insert(*connection, {"current_user", "bench"});
    store::SelectionTable().Insert(*connection, {"bench", 1, 1});
    store::DataSetTable().Insert(*connection, info);
    transaction.Commit();
}

}  // namespace

void Generate(const GenerateOptions& options)
{
    if (options.lines < 1 || options.lines > 100000000)
        throw std::invalid_argument("LINES must be 1 to 100000000");
    if (options.accounts < 5 || options.accounts > 8900)
        throw std::invalid_argument("ACCOUNTS must be 5 to 8900");
    if (options.assets < 0 || options.assets > 999999)
        throw std::invalid_argument("--assets takes 0 to 999999");
    if (options.businessForm < 1 || options.businessForm > 6)
        throw std::invalid_argument("--business-form takes 1 to 6");
    if (options.businessForm != 3 && !options.soleProprietor)
        throw std::invalid_argument("--business-form needs --sole-proprietor");
    std::filesystem::create_directories(options.dataFolder);
    Chart chart = MakeChart(options.accounts, options.soleProprietor, options.businessForm >= 4);
    store::DataSetRow info = GeneratedDataSet(options.soleProprietor, options.businessForm);
    StagedFiles staged;
    auto stagedStore = staged.Stage(store::DataSetFile(options.dataFolder, info.dataId));
    auto stagedManagement = staged.Stage(store::ManagementFile(options.dataFolder));

    Random random(options.seed);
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
        if (options.taxMix) {
            connection->Execute("DELETE FROM tax_settings");
            store::TaxSettingsTable().Insert(*connection, GeneratedTaxSettings(options.soleProprietor));
        }
        BookTotals totals;
        WriteJournal(*connection, options, info, chart, random, journal, totals);
        // The assets and the blue books draw from their own streams, so the
        // journal of a seed is the same with the assets or without.
        if (options.assets > 0) WriteAssets(*connection, info, options.assets, options.seed);
        if (options.soleProprietor) WriteBlueBooks(*connection, chart, totals, options.seed);
        store::JournalEntryTable().CreateIndexes(*connection);
        store::JournalLineTable().CreateIndexes(*connection);
        transaction.Commit();
        // Statistics from a sample of each index are as good for the planner
        // here and take a fraction of the time of a full pass.
        connection->Execute("PRAGMA analysis_limit = 1000; ANALYZE");
    }
    WriteBenchManagement(stagedManagement, info);
    if (journal.is_open()) {
        journal.close();
        if (!journal) throw std::invalid_argument("cannot write " + options.ledgerJournal->string());
    }
    layer::CloseLedgerStores();
    staged.Commit();
}

}  // namespace demodata
