// Benchmark, not a test: the fixed-asset walk as the fixed-asset export
// drives it (every asset by index with its year record, the breakdowns of
// each lump-sum asset) on generated books, its time and the growth of the
// process's peak memory during it, at a tenth of the assets and at all of
// them, to show whether memory grows with the register.
//
//   bench-asset-walk [ASSETS [SEED]]   (default 100000 1)
#include <ledgerheart/asset_rule.h>
#include <ledgerheart/store_access.h>
#include <win32/memory.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench_support.h"

namespace {

using bench::Now;
using bench::Seconds;

struct Walk {
    double seconds = -1;
    int32_t assets = 0, breakdowns = 0;
    int64_t checksum = 0;
};

Walk WalkAssets(const std::string& dataId)
{
    Walk walk;
    double start = Now();
    ClRuleGenkashokyaku rule;
    rule.AttachSetMgr(nullptr);
    rule.SetCurDataID(dataId.data());
    rule.AttachOptLink(nullptr);
    rule.MoveFinish();
    if (rule.MoveReady(nullptr, 0, 0) != 0 || rule.GetCount(&walk.assets) != 0) return walk;
    StKOTEISHISANINFO asset;
    StKOTEINENINFO year;
    StKOTEITSUKIINFO month;
    for (int32_t i = 0; i < walk.assets; ++i) {
        if (rule.Move(i, &asset, &year, &month) != 0) return walk;
        walk.checksum += asset.acquisitionCost + year.expensed;
        if (asset.method != kMethodLumpSum) continue;
        int32_t count = 0;
        rule.MoveReadyIkkatsu(asset.assetId);
        rule.GetIkkatsuCount(&count);
        StIKKATSUINFO breakdown;
        for (int32_t b = 0; b < count && rule.MoveIkkatsu(b, &breakdown) == 0; ++b)
            walk.checksum += breakdown.cost;
        walk.breakdowns += count;
        rule.MoveFinishIkkatsu();
    }
    StSHISANKUBUNINFO* kinds = nullptr;
    int32_t kindCount = 0;
    rule.LoadShisanKubunInfo(&kinds, &kindCount);
    CoTaskMemFree(kinds);
    rule.MoveFinish();
    walk.seconds = Seconds(start);
    return walk;
}

}  // namespace

int main(int argc, char** argv)
{
    int64_t assets = bench::CountArgument(argc, argv, 1, 100000);
    auto seed = static_cast<uint64_t>(bench::CountArgument(argc, argv, 2, 1));
    bench::TempFolder root;
    for (int64_t size : {assets / 10, assets}) {
        demodata::GenerateOptions options{1000, 50, seed, root.path() / std::to_string(size), std::nullopt};
        options.assets = size;
        std::string dataId = bench::GenerateBooks(options);
        double best = 1e9;
        int64_t growth = 0;
        Walk walk;
        for (int round = 0; round < 3; ++round) {
            layer::CloseLedgerStores();
            bench::ResetPeak();
            int64_t before = bench::PeakKiB();
            walk = WalkAssets(dataId);
            growth = std::max(growth, bench::PeakKiB() - before);
            best = std::min(best, walk.seconds);
        }
        std::printf(
            "assets %lld: walk of %d assets and %d breakdowns %.3f s, peak memory growth %lld KiB "
            "(process peak %lld KiB)\n",
            static_cast<long long>(size), walk.assets, walk.breakdowns, best, static_cast<long long>(growth),
            static_cast<long long>(bench::PeakKiB()));
    }
    return 0;
}
