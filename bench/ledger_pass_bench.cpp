// Benchmark, not a test: the general ledgers of every main account read in
// code order (the whole-year pass through the temporary file) against a bare
// read of the journal's lines in date order, and against plain scans of the
// line and entry tables, on books already generated.
//
//   bench-ledger-pass DATA_FOLDER [ROUNDS]   (the folder of generated books, default 3 rounds)
#include <demodata/builder.h>
#include <ledgerheart/rule_classes.h>
#include <ledgerheart/store/account_tables.h>
#include <ledgerheart/store/connection.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

using bench::Now;

// Cost holds wall-clock time plus the CPU time spent in user and kernel mode, all in seconds.
struct Cost {
    double wall = 0, user = 0, system = 0;
};

double Seconds(const timeval& time)
{
    // Converts a timeval to seconds; for example, 2 s and 500000 µs give 2.5.
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Runs the work once. Wall time comes from the monotonic clock, and CPU time is the difference
// between two getrusage readings. RUSAGE_SELF counts every thread of the process, not only the
// caller.
template <class Work>
Cost Measure(Work&& work)
{
    rusage before{}, after{};
    // Resource usage is read before the clock starts and read again after it stops, so the CPU
    // window encloses the wall window.
    getrusage(RUSAGE_SELF, &before);
    double start = Now();
    work();
    Cost cost;
    cost.wall = bench::Seconds(start);
    getrusage(RUSAGE_SELF, &after);
    cost.user = Seconds(after.ru_utime) - Seconds(before.ru_utime);
    cost.system = Seconds(after.ru_stime) - Seconds(before.ru_stime);
    return cost;
}

// The journal's lines in ledger order with every column read once: what
// SQLite alone costs for the pass's read.
void BareRead(const std::filesystem::path& file, int64_t* checksum)
{
    auto store =
        layer::store::OpenStore(file, layer::store::StoreKind::DataSet, layer::store::OpenMode::Existing);
    // Joins each line to its entry and orders by date, entry and line, which is the order the
    // ledger pass reads in. The query selects 19 columns.
    layer::store::Statement lines(
        *store,
        "SELECT l.serial, l.entry_no, e.voucher_no, l.line_no, e.date, e.full_voucher, e.shape, "
        "l.dr_code, l.dr_dept, l.dr_amount, l.dr_tax, l.dr_cat, l.cr_code, l.cr_dept, l.cr_amount, l.cr_tax, "
        "l.cr_cat, l.description, e.entry_kind FROM journal_entry e JOIN journal_line l ON l.entry_no = "
        "e.entry_no ORDER BY e.date, e.entry_no, l.line_no");
    while (lines.Step()) {
        // Columns 0 to 18 are read as integers except column 17, the description, which counts by
        // its blob size.
        for (int column = 0; column < 19; ++column)
            if (column != 17) *checksum += lines.Int(column);
        *checksum += static_cast<int64_t>(lines.Blob(17).size());
    }
}

// Each line's and each entry's columns read once in the tables' own order,
// with no index and no join: the least any export that writes every line
// can ask of SQLite.
void TableScans(const std::filesystem::path& file, int64_t* checksum)
{
    auto store =
        layer::store::OpenStore(file, layer::store::StoreKind::DataSet, layer::store::OpenMode::Existing);
    // Selects 14 columns: 0 to 12 are integers and 13 is the description.
    layer::store::Statement lines(
        *store,
        "SELECT serial, entry_no, line_no, dr_code, dr_dept, dr_amount, dr_tax, dr_cat, "
        "cr_code, cr_dept, cr_amount, cr_tax, cr_cat, description FROM journal_line");
    while (lines.Step()) {
        for (int column = 0; column < 13; ++column) *checksum += lines.Int(column);
        *checksum += static_cast<int64_t>(lines.Blob(13).size());
    }
    // Entries are scanned in a separate statement once the lines are done, so neither scan uses a
    // join.
    layer::store::Statement entries(
        *store, "SELECT entry_no, voucher_no, date, full_voucher, shape, entry_kind FROM journal_entry");
    while (entries.Step())
        for (int column = 0; column < 6; ++column) *checksum += entries.Int(column);
}

// Makes one ledger rule per account code, each limited to first..last. If MoveReady fails, the run
// aborts instead of timing a partial pass.
void Ledgers(const std::string& dataId, const std::vector<int32_t>& codes, int32_t first, int32_t last,
             int64_t* checksum, int64_t* lines)
{
    for (int32_t code : codes) {
        ClRuleMotocho rule;
        rule.SetCurDataID(dataId.data());
        StMOTOCHOHYOJIINFO display{};
        display.code = code;
        display.firstDate = first;
        display.lastDate = last;
        if (rule.MoveReady(nullptr, nullptr, &display, 0) != 0) std::abort();
        uint32_t count = 0;
        rule.GetCount(nullptr, &display, &count, 0);
        StMOTOCHOINFO record{};
        // Every record read adds a mix of its fields to the checksum, so each record's data is
        // actually used. The loop stops at the first nonzero result from MoveFirst or MoveNext.
        for (int32_t result = rule.MoveFirst(&record); result == 0; result = rule.MoveNext(&record)) {
            const StSWKTINFO& line = record.line;
            *checksum += line.serial + line.date + line.debitCode + line.creditCode + line.debitAmount +
                         line.creditTax + static_cast<unsigned char>(line.description[0]) + record.ledgerSide;
            ++*lines;
        }
        // Each account's walk is finished before its rule leaves scope and the next account
        // begins.
        rule.MoveFinish();
    }
}

void Print(const char* what, const Cost& cost)
{
    std::printf("%-12s wall %.3f s, user %.3f s, sys %.3f s\n", what, cost.wall, cost.user, cost.system);
}

}  // namespace

int main(int argc, char** argv)
{
    // The data folder is required; without it the program exits with status 2.
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-ledger-pass DATA_FOLDER [ROUNDS]\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    int64_t rounds = bench::CountArgument(argc, argv, 2, 3);
    // Points the rules at the given books and uses the default data id of the first data set.
    setenv("LEDGORA_DATA", folder.c_str(), 1);
    std::string dataId = demodata::DefaultDataId(1);
    auto file = layer::store::DataSetFile(folder, dataId);
    std::vector<int32_t> codes;
    int32_t first = 0, last = 0;
    {
        using namespace layer::store;
        // The store is opened in its own block, so it is closed before any round is timed.
        auto store = OpenStore(file, StoreKind::DataSet, OpenMode::Existing);
        // Main accounts are the codes divisible by 10000, in ascending order; for example, 10000
        // and 20000 count, but 10010 does not.
        for (const AccountRow& account :
             Select(*store, AccountTable(), "WHERE code % 10000 = 0 ORDER BY code"))
            codes.push_back(static_cast<int32_t>(account.code));
        // The date range runs from the earliest to the latest entry date, so every ledger covers
        // the whole journal.
        Statement dates(*store, "SELECT min(date), max(date) FROM journal_entry");
        if (dates.Step())
            first = static_cast<int32_t>(dates.Int(0)), last = static_cast<int32_t>(dates.Int(1));
    }
    for (int64_t round = 0; round < rounds; ++round) {
        int64_t bareSum = 0, passSum = 0, lines = 0;
        int64_t scanSum = 0;
        // The checksums restart at zero each round.
        Print("table scans", Measure([&] { TableScans(file, &scanSum); }));
        Print("bare read", Measure([&] { BareRead(file, &bareSum); }));
        // Ledger stores are closed after the two SQLite reads, so the pass opens its own stores
        // inside the timed work.
        layer::CloseLedgerStores();
        Cost pass = Measure([&] { Ledgers(dataId, codes, first, last, &passSum, &lines); });
        Print("ledger pass", pass);
        // Only the pass's line count and checksum are printed; the checksums from the scan and the
        // bare read are not shown.
        std::printf("  %lld ledger lines of %zu accounts, checksum %lld\n", static_cast<long long>(lines),
                    codes.size(), static_cast<long long>(passSum));
    }
    return 0;
}
