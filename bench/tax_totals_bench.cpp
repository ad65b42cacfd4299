// Benchmark, not a test: the consumption-tax totals of a whole year as the
// consumption-tax export asks for them (SumTax with the month condition, and
// the three checks on the journal before it) on generated books with the
// tax mix, against a bare SQLite GROUP BY over the tax columns of each side;
// and the peak memory of the totals.
//
//   bench-tax-totals [LINES [ACCOUNTS [SEED]]]   (default 1000000 1000 1)
#include <ledgerheart/rule_classes.h>
#include <ledgerheart/store/connection.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>
#include <ledgerheart/tax_rule.h>
#include <win32/memory.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

using bench::Now;
using bench::Seconds;

StFINDINFO Entry(FindItem item, int16_t side, FindComparison comparison, int32_t value, FindLink link)
{
    StFINDINFO entry{};
    entry.item = item;
    entry.side = side;
    entry.comparison = comparison;
    entry.width = kFindWidthLong;
    entry.value = value;
    entry.link = link;
    return entry;
}

// The whole year as the export's month condition gives it: month index 1 to
// 12, or the year-end adjustment.
std::vector<StFINDINFO> WholeYear()
{
    return {Entry(kFindItemMonthIndex, 0, kFindAtLeast, 1, kFindLinkAnd),
            Entry(kFindItemMonthIndex, 0, kFindAtMost, 12, kFindLinkOr),
            Entry(kFindItemMonthIndex, 0, kFindEqual, 18, kFindLinkLast)};
}

double BareAggregate(const std::filesystem::path& file, int64_t* checksum)
{
    auto store =
        layer::store::OpenStore(file, layer::store::StoreKind::DataSet, layer::store::OpenMode::Existing);
    double start = Now();
    for (const char* sql :
         {"SELECT dr_cat, dr_rate, dr_reduced, dr_business, dr_invoice, sum(dr_amount), sum(dr_tax) "
          "FROM journal_line WHERE dr_cat != 0 GROUP BY 1, 2, 3, 4, 5",
          "SELECT cr_cat, cr_rate, cr_reduced, cr_business, cr_invoice, sum(cr_amount), sum(cr_tax) "
          "FROM journal_line WHERE cr_cat != 0 GROUP BY 1, 2, 3, 4, 5"}) {
        layer::store::Statement statement(*store, sql);
        while (statement.Step()) *checksum += statement.Int(6);
    }
    return Seconds(start);
}

template <class Rule>
void Attach(Rule& rule, const std::string& dataId)
{
    rule.AttachSetMgr(nullptr);
    rule.SetCurDataID(dataId.data());
    rule.AttachOptLink(nullptr);
}

double SumTax(const std::string& dataId, int64_t* checksum)
{
    std::vector<StFINDINFO> months = WholeYear();
    std::vector<StTAXREPORTRATEINFO> rates(15);
    std::vector<StTAXREPORTBUSINESSTYPEINFO> types(30);
    double start = Now();
    ClRuleShohizeiShinkoku rule;
    Attach(rule, dataId);
    rule.SetSubstTaxRate(1000);
    if (rule.SumTax(2, months.data(), rates.data(), types.data(), 0, 0, 0) != 0) return -1;
    double seconds = Seconds(start);
    *checksum += rates[0].KazeiUriageZeigaku + rates[1].KazeiUriageZeigaku;
    return seconds;
}

// The checks the export runs before the totals: the sixth business
// category, imports not yet determined (categories 31 to 37 on either side
// within the months) and the rates in use.
double Checks(const std::string& dataId, int64_t* checksum)
{
    std::vector<StFINDINFO> months = WholeYear();
    std::vector<StFINDINFO> imports = {
        Entry(kFindItemTaxCategory, kFindSideDebit, kFindAtLeast, 31, kFindLinkAnd),
        Entry(kFindItemTaxCategory, kFindSideDebit, kFindAtMost, 37, kFindLinkOr),
        Entry(kFindItemTaxCategory, kFindSideCredit, kFindAtLeast, 31, kFindLinkAnd),
        Entry(kFindItemTaxCategory, kFindSideCredit, kFindAtMost, 37, kFindLinkLast)};
    layer::ScopedPtr32 importsHandle(imports.data()), monthsHandle(months.data());
    StFINDINFO chain[2] = {Entry(kFindItemNested, 0, kFindEqual, 0, kFindLinkAnd),
                           Entry(kFindItemNested, 0, kFindEqual, 0, kFindLinkLast)};
    chain[0].nested = importsHandle.value();
    chain[1].nested = monthsHandle.value();
    double start = Now();
    int32_t sixth = 0, mask = 0;
    uint32_t undetermined = 0;
    {
        ClRuleShiwake rule;
        Attach(rule, dataId);
        rule.CheckExistSwkByJigyoBunrui(months.data(), 6, &sixth);
    }
    {
        ClRuleShiwake rule;
        Attach(rule, dataId);
        rule.GetSwkCount(chain, nullptr, &undetermined);
    }
    {
        ClRuleShiwake rule;
        Attach(rule, dataId);
        rule.CheckExistSwkByZeiRate(months.data(), &mask, 3);
    }
    *checksum += sixth + mask + undetermined;
    return Seconds(start);
}

}  // namespace

int main(int argc, char** argv)
{
    demodata::GenerateOptions options = bench::BooksArguments(argc, argv);
    options.taxMix = true;
    bench::GeneratedBooks books(options);
    const std::string& dataId = books.dataId();
    auto file = bench::StoreFile(books.options(), dataId);

    double bare = 1e9, sums = 1e9, checks = 1e9;
    int64_t checksum = 0, peakGrowth = 0;
    // Alternate so all three see the same warm page cache; keep the best of three.
    for (int round = 0; round < 3; ++round) {
        bare = std::min(bare, BareAggregate(file, &checksum));
        layer::CloseLedgerStores();
        bench::ResetPeak();
        int64_t before = bench::PeakKiB();
        sums = std::min(sums, SumTax(dataId, &checksum));
        peakGrowth = std::max(peakGrowth, bench::PeakKiB() - before);
        checks = std::min(checks, Checks(dataId, &checksum));
    }
    std::printf(
        "lines %lld: bare GROUP BY over the tax columns %.3f s, SumTax %.3f s (ratio %.2f), "
        "the three checks %.3f s, SumTax peak memory growth %lld KiB (process peak %lld KiB)\n",
        static_cast<long long>(options.lines), bare, sums, sums / bare, checks,
        static_cast<long long>(peakGrowth), static_cast<long long>(bench::PeakKiB()));
    return 0;
}
