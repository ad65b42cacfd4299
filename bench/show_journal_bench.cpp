// Benchmark, not a test: the bank-statement program's show-journal lookup
// (the bank detail in ITMT by its four ids, then its slip's journal row in
// SWKT, each through the row accessor) on generated books with a bank
// detail for every entry. Prints the time to add the details and the time
// per lookup, spread over the whole journal.
//
//   bench-show-journal [LINES [ACCOUNTS [SEED [LOOKUPS]]]]   (default 1000000 1000 1 10000)
#include <ledgerheart/store/bank_detail_tables.h>
#include <ledgerheart/store/connection.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>
#include <tablewarden/row_accessor_component.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bank_feed_link.h"
#include "bench_support.h"

namespace {

namespace store = layer::store;

// The detail id of an entry: its number as 16 ASCII digits.
std::string DetailId(int64_t entryNo)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016lld", static_cast<long long>(entryNo));
    return std::string(text, 16);
}

const std::string kOwner(16, '\x0a');
const std::string kPassbook(16, '\x0b');

// One ITMT row per entry (owner and passbook alike, the detail id from the
// entry number) and one SWKT row per journal line, the line's serial as the
// journal row number; indexes built once at the end. Answers the entries'
// numbers and the first journal row of each entry's slip.
std::vector<std::pair<int64_t, int64_t>> AddBankDetails(const std::filesystem::path& folder,
                                                        const std::string& dataId)
{
    auto dataSet = store::OpenStore(store::DataSetFile(folder, dataId), store::StoreKind::DataSet,
                                    store::OpenMode::Existing);
    auto management = store::OpenStore(store::ManagementFile(folder), store::StoreKind::Management,
                                       store::OpenMode::Existing);
    std::vector<std::pair<int64_t, int64_t>> firstRows;
    store::Transaction transaction(*management);
    store::BankDetailTable().DropIndexes(*management);
    store::SlipRowTable().DropIndexes(*management);
    store::Statement lines(
        *dataSet,
        "SELECT e.entry_no, e.slip_serial, l.serial FROM journal_entry e JOIN journal_line l "
        "ON l.entry_no = e.entry_no ORDER BY e.entry_no, l.line_no");
    int64_t lastEntry = -1;
    while (lines.Step()) {
        int64_t entryNo = lines.Int(0), slipSerial = lines.Int(1), serial = lines.Int(2);
        if (entryNo != lastEntry) {
            store::BankDetailRow detail;
            detail.dataId = dataId;
            detail.ownerId = kOwner;
            detail.passbookId = kPassbook;
            detail.detailId = DetailId(entryNo);
            detail.slipSerial = slipSerial;
            detail.rowId = std::string(16, '\0');
            detail.slipId = std::string(16, '\0');
            store::BankDetailTable().Insert(*management, detail);
            firstRows.emplace_back(entryNo, serial);
            lastEntry = entryNo;
        }
        store::SlipRowRow row;
        row.rowId = std::string(16, '\0');
        row.slipSerial = slipSerial;
        row.journalRowNo = serial;
        row.dataId = dataId;
        store::SlipRowTable().Insert(*management, row);
    }
    store::BankDetailTable().CreateIndexes(*management);
    store::SlipRowTable().CreateIndexes(*management);
    transaction.Commit();
    return firstRows;
}

}  // namespace

int main(int argc, char** argv)
{
    auto [lines, accounts, seed, lookups] = bench::ReadLookupArguments(argc, argv);
    bench::GeneratedBooks books({lines, accounts, seed});
    const std::string& dataId = books.dataId();

    double start = bench::Now();
    auto firstRows = AddBankDetails(books.options().dataFolder, dataId);
    std::printf("added %zu bank details and their journal rows in %.2f s\n", firstRows.size(),
                bench::Seconds(start));
    layer::CloseLedgerStores();
    layer::RegisterRowAccessorComponent();

    BankFeedLink link;
    StBANKFEEDEVENTDATA event{};
    std::memcpy(event.ownerId, kOwner.data(), 16);
    std::memcpy(event.passbookId, kPassbook.data(), 16);
    const auto* id = reinterpret_cast<const unsigned char*>(dataId.data());
    const auto* ids = reinterpret_cast<const unsigned char*>(&event);
    size_t step = std::max<size_t>(1, firstRows.size() / static_cast<size_t>(lookups));
    bench::LookupTimer timer;
    for (size_t i = 0; i < firstRows.size() && timer.count() < lookups; i += step) {
        timer.Time([&] {
            std::memcpy(event.detailId, DetailId(firstRows[i].first).data(), 16);
            StITMT detail;
            StSWKT row;
            return link.ReadBankDetail(id, ids, &detail) == 0 &&
                   link.ReadJournalRow(id, detail.slipSerial, &row) == 0 &&
                   row.journalRowNo == firstRows[i].second;
        });
    }
    timer.Report("show-journal lookups", lines);
    return timer.wrong() == 0 ? 0 : 1;
}
