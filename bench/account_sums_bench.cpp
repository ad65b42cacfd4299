// Benchmark, not a test: the full account-sum walk (every account, all 15
// columns) against a bare SQLite GROUP BY account, month over the same
// journal, on generated books; and the peak memory of the walk at two book
// sizes, to show it does not grow with the number of lines.
//
//   bench-account-sums [LINES [ACCOUNTS [SEED]]]   (default 1000000 1000 1)
#include <ledgerheart/rule_classes.h>
#include <ledgerheart/store/connection.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench_support.h"

namespace {

using bench::Now;
using bench::Seconds;

double BareAggregate(const std::filesystem::path& file, int64_t* checksum)
{
    auto store =
        layer::store::OpenStore(file, layer::store::StoreKind::DataSet, layer::store::OpenMode::Existing);
    double start = Now();
    for (const char* sql : {"SELECT dr_code, month_idx, sum(dr_amount), sum(dr_tax) FROM journal_line "
                            "GROUP BY dr_code, month_idx",
                            "SELECT cr_code, month_idx, sum(cr_amount), sum(cr_tax) FROM journal_line "
                            "GROUP BY cr_code, month_idx"}) {
        layer::store::Statement statement(*store, sql);
        while (statement.Step()) *checksum += statement.Int(2);
    }
    return Seconds(start);
}

double Walk(const std::string& dataId, uint32_t* rows, int64_t* checksum)
{
    double start = Now();
    ClRuleKamoku rule;
    rule.SetCurDataID(dataId.data());
    if (rule.MoveReady(1, 0, 0, nullptr, nullptr, 0) != 0) return -1;
    rule.GetSumCount(rows);
    rule.SetMovePos(0);
    StKAMOKUSUMINFO row;
    while (std::memset(&row, 0, sizeof row), rule.MoveNext(&row) == 0) {
        int64_t amounts[15];
        std::memcpy(amounts, reinterpret_cast<const char*>(&row) + offsetof(StKAMOKUSUMINFO, debitExcl),
                    sizeof amounts);
        for (int64_t amount : amounts) *checksum += amount;
    }
    rule.MoveFinish();
    return Seconds(start);
}

struct Result {
    double bare = 1e9, walk = 1e9;
    int64_t peakKiB = 0;
    int64_t peakTotalKiB = 0;
    uint32_t rows = 0;
};

Result Measure(const demodata::GenerateOptions& options)
{
    std::string dataId = bench::GenerateBooks(options);
    auto file = bench::StoreFile(options, dataId);
    Result result;
    int64_t bareSum = 0, walkSum = 0;
    // Alternate the two so both see the same warm page cache; keep the best of three.
    for (int round = 0; round < 3; ++round) {
        result.bare = std::min(result.bare, BareAggregate(file, &bareSum));
        layer::CloseLedgerStores();
        bench::ResetPeak();
        int64_t before = bench::PeakKiB();
        result.walk = std::min(result.walk, Walk(dataId, &result.rows, &walkSum));
        int64_t after = bench::PeakKiB();
        result.peakKiB = std::max(result.peakKiB, after - before);
        result.peakTotalKiB = std::max(result.peakTotalKiB, after);
    }
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    const demodata::GenerateOptions books = bench::BooksArguments(argc, argv);
    bench::TempFolder root;
    for (int64_t size : {books.lines / 10, books.lines}) {
        Result result =
            Measure({size, books.accounts, books.seed, root.path() / std::to_string(size), std::nullopt});
        std::printf(
            "lines %lld: bare GROUP BY %.3f s, account-sum walk %.3f s (%u rows), ratio %.2f, "
            "walk peak memory growth %lld KiB (process peak %lld KiB)\n",
            static_cast<long long>(size), result.bare, result.walk, result.rows, result.walk / result.bare,
            static_cast<long long>(result.peakKiB), static_cast<long long>(result.peakTotalKiB));
    }
    return 0;
}
