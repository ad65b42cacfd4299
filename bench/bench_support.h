// What the benchmarks share: a monotonic clock, the process's peak memory,
// generated books in a temporary folder, and the command-line counts.
#pragma once

#include <demodata/generator.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

// Seconds on a monotonic clock (<chrono> cannot be compiled with the
// Shift_JIS execution character set).
double Now();
double Seconds(double since);

// Peak resident memory of the process in KiB since the last ResetPeak.
int64_t PeakKiB();
void ResetPeak();

// A fresh folder under /tmp, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Generates the books (timing it on standard output), points LEDGORA_DATA
// at their folder and answers the data id of their data set.
std::string GenerateBooks(const demodata::GenerateOptions& options);

// The count at argv[index], or `fallback` when it is not given.
int64_t CountArgument(int argc, char** argv, int index, int64_t fallback);

// The generated books the command line asks for: lines at argv[1]
// (1,000,000), accounts at argv[2] (1000) and the seed at argv[3] (1); the
// folder and the other options are the caller's.
demodata::GenerateOptions BooksArguments(int argc, char** argv);

// The arguments of the lookup benchmarks, LINES ACCOUNTS SEED LOOKUPS
// (default 1000000 1000 1 10000): the books to generate (as
// BooksArguments reads them) and how many lookups to spread over them.
struct LookupArguments {
    int64_t lines;
    int64_t accounts;
    uint64_t seed;
    int64_t lookups;
};
LookupArguments ReadLookupArguments(int argc, char** argv);

// Lookups timed one by one: how many, how many went wrong, the average and
// the slowest. Report prints "<count> <what> over <lines> lines: ... ms each
// on average, ... ms the slowest, <wrong> wrong".
class LookupTimer {
public:
    // Times one lookup; `lookup` answers whether it found what it should.
    template <class Lookup>
    void Time(Lookup&& lookup)
    {
        double one = Now();
        if (!lookup()) ++wrong_;
        double seconds = Seconds(one);
        total_ += seconds;
        slowest_ = seconds > slowest_ ? seconds : slowest_;
        ++count_;
    }
    int64_t count() const { return count_; }
    int64_t wrong() const { return wrong_; }
    void Report(const char* what, int64_t lines) const;

private:
    int64_t count_ = 0;
    int64_t wrong_ = 0;
    double total_ = 0;
    double slowest_ = 0;
};

// Books generated into a temporary folder of their own for the lifetime of
// the object: `options` as given, with their data folder set inside it.
class GeneratedBooks {
public:
    explicit GeneratedBooks(demodata::GenerateOptions options);
    const demodata::GenerateOptions& options() const { return options_; }
    const std::string& dataId() const { return dataId_; }

private:
    TempFolder folder_;
    demodata::GenerateOptions options_;
    std::string dataId_;
};

// The generated data set's store file.
std::filesystem::path StoreFile(const demodata::GenerateOptions& options, const std::string& dataId);

}  // namespace bench
