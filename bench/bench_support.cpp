// Clock, peak memory, temporary folders and generated books of the benchmarks.
#include "bench_support.h"

#include <demodata/builder.h>
#include <ledgerheart/store/schema.h>
#include <ledgerheart/store_access.h>
#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace bench {

// Reads a monotonic clock, so the differences taken by Seconds are not disturbed when the system
// time is changed.
double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Joins the two parts into one value in seconds; for example, tv_sec 5 with tv_nsec 250000000
    // gives 5.25.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double Seconds(double since)
{
    return Now() - since;
}

int64_t PeakKiB()
{
    // The line looks like "VmHWM:   123456 kB". substr(6) drops the label, and stoll skips the
    // leading spaces and stops at " kB", giving 123456. If no such line is found, the result is
    // -1.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6));
    return -1;
}

void ResetPeak()
{
    // Writing 5 to clear_refs resets the kernel's peak resident size to the current one, so the
    // next PeakKiB measures only from here on.
    std::ofstream("/proc/self/clear_refs") << "5";
}

TempFolder::TempFolder()
{
    // mkdtemp replaces the six X's in place, so the pattern must be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/ledgora-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string GenerateBooks(const demodata::GenerateOptions& options)
{
    // Leftover books from an earlier size are removed first, so generation always starts from an
    // empty folder.
    std::filesystem::remove_all(options.dataFolder);
    double start = Now();
    demodata::Generate(options);
    std::printf("generated %lld lines over %lld accounts%s, %lld assets in %.2f s\n",
                static_cast<long long>(options.lines), static_cast<long long>(options.accounts),
                options.taxMix ? " (tax mix)" : "", static_cast<long long>(options.assets), Seconds(start));
    setenv("LEDGORA_DATA", options.dataFolder.c_str(), 1);
    // Closes any ledger stores still held open, so later opens go to the folder just named in
    // LEDGORA_DATA.
    layer::CloseLedgerStores();
    return demodata::DefaultDataId(1);
}

GeneratedBooks::GeneratedBooks(demodata::GenerateOptions options) : options_(std::move(options))
{
    // folder_ is declared before options_, so the temporary folder already exists here. The data
    // is removed along with it.
    options_.dataFolder = folder_.path() / "data";
    dataId_ = GenerateBooks(options_);
}

int64_t CountArgument(int argc, char** argv, int index, int64_t fallback)
{
    // atoll gives 0 for text that is not a number, without any error.
    return argc > index ? std::atoll(argv[index]) : fallback;
}

demodata::GenerateOptions BooksArguments(int argc, char** argv)
{
    demodata::GenerateOptions options;
    options.lines = CountArgument(argc, argv, 1, 1000000);
    options.accounts = CountArgument(argc, argv, 2, 1000);
    options.seed = static_cast<uint64_t>(CountArgument(argc, argv, 3, 1));
    return options;
}

std::filesystem::path StoreFile(const demodata::GenerateOptions& options, const std::string& dataId)
{
    return layer::store::DataSetFile(options.dataFolder, dataId);
}

LookupArguments ReadLookupArguments(int argc, char** argv)
{
    demodata::GenerateOptions books = BooksArguments(argc, argv);
    return {books.lines, books.accounts, books.seed, CountArgument(argc, argv, 4, 10000)};
}

void LookupTimer::Report(const char* what, int64_t lines) const
{
    // The divisor is clamped to 1, so a timer with no lookups prints an average of 0 instead of
    // dividing by zero.
    std::printf("%lld %s over %lld lines: %.3f ms each on average, %.3f ms the slowest, %lld wrong\n",
                static_cast<long long>(count_), what, static_cast<long long>(lines),
                total_ * 1000 / static_cast<double>(count_ > 0 ? count_ : 1), slowest_ * 1000,
                static_cast<long long>(wrong_));
}

}  // namespace bench
