// ledgora-demodata: builds a data folder from a description, or generates a
// large data set for benchmarks.
//
//   ledgora-demodata DESCRIPTION DATAFOLDER
//   ledgora-demodata --generate LINES ACCOUNTS SEED DATAFOLDER [--ledger JOURNAL]
#include <demodata/builder.h>
#include <demodata/generator.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

int Usage()
{
    std::fputs(
        "usage: ledgora-demodata DESCRIPTION DATAFOLDER\n"
        "       ledgora-demodata --generate LINES ACCOUNTS SEED DATAFOLDER [--ledger JOURNAL]\n",
        stderr);
    return 2;
}

bool ParseCount(const char* text, int64_t* value)
{
    char* end = nullptr;
    long long parsed = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 0) return false;
    *value = parsed;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && argv[1][0] != '-') {
        std::string error = demodata::BuildFromFile(argv[1], argv[2]);
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if ((argc == 6 || argc == 8) && std::strcmp(argv[1], "--generate") == 0) {
        demodata::GenerateOptions options;
        int64_t seed = 0;
        if (!ParseCount(argv[2], &options.lines) || !ParseCount(argv[3], &options.accounts) ||
            !ParseCount(argv[4], &seed))
            return Usage();
        options.seed = static_cast<uint64_t>(seed);
        options.dataFolder = argv[5];
        if (argc == 8) {
            if (std::strcmp(argv[6], "--ledger") != 0) return Usage();
            options.ledgerJournal = argv[7];
        }
        try {
            demodata::Generate(options);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "ledgora-demodata: %s\n", error.what());
            return 1;
        }
        return 0;
    }
    return Usage();
}
