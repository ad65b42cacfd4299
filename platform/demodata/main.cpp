// ledgora-demodata: builds a data folder from a description, or generates a
// large data set for benchmarks.
//
//   ledgora-demodata [--session USER] DESCRIPTION DATAFOLDER
//   ledgora-demodata --generate LINES ACCOUNTS SEED DATAFOLDER [--ledger JOURNAL]
//                    [--tax-mix] [--assets N] [--sole-proprietor [--business-form N]]
#include <demodata/builder.h>
#include <demodata/generator.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

namespace {

// Exit code 2 marks bad arguments, while a failed build or generation returns 1.
int Usage()
{
    std::fputs(
        "usage: ledgora-demodata [--session USER] DESCRIPTION DATAFOLDER\n"
        "       ledgora-demodata --generate LINES ACCOUNTS SEED DATAFOLDER [--ledger JOURNAL]\n"
        "                        [--tax-mix] [--assets N] [--sole-proprietor [--business-form N]]\n",
        stderr);
    return 2;
}

// Only a whole base-10 number of zero or more passes. An empty text or trailing characters fail.
// The seed goes through here too, so it is read as a non-negative signed value before becoming
// unsigned.
bool ParseCount(const char* text, int64_t* value)
{
    char* end = nullptr;
    long long parsed = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 0) return false;
    *value = parsed;
    return true;
}

int Build(int argc, char** argv)
{
    std::optional<std::string> session;
    int first = 1;
    // Only two shapes are accepted: five arguments starting with --session, or exactly two paths.
    // With two paths, a description path that begins with '-' is refused.
    if (argc == 5 && std::strcmp(argv[1], "--session") == 0) {
        session = argv[2];
        first = 3;
    } else if (argc != 3 || argv[1][0] == '-') {
        return Usage();
    }
    // BuildFromFile reports failure as a non-empty message rather than by throwing.
    std::string error = demodata::BuildFromFile(argv[first], argv[first + 1], session);
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

// The options after DATAFOLDER, in any order; false for anything else.
bool GeneratorOptions(int argc, char** argv, demodata::GenerateOptions* options)
{
    // Options start at argv[6], after --generate LINES ACCOUNTS SEED DATAFOLDER. An option that
    // takes a value consumes the next argument and is refused when it comes last. A repeated
    // option keeps its last value. The business form is not range-checked here.
    for (int i = 6; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--tax-mix") {
            options->taxMix = true;
        } else if (option == "--sole-proprietor") {
            options->soleProprietor = true;
        } else if (option == "--ledger" && i + 1 < argc) {
            options->ledgerJournal = argv[++i];
        } else if (option == "--assets" && i + 1 < argc) {
            if (!ParseCount(argv[++i], &options->assets)) return false;
        } else if (option == "--business-form" && i + 1 < argc) {
            if (!ParseCount(argv[++i], &options->businessForm)) return false;
        } else {
            return false;
        }
    }
    return true;
}

int GenerateBooks(int argc, char** argv)
{
    demodata::GenerateOptions options;
    int64_t seed = 0;
    // argc is checked first so that argv[2] to argv[5] exist before they are read.
    if (argc < 6 || !ParseCount(argv[2], &options.lines) || !ParseCount(argv[3], &options.accounts) ||
        !ParseCount(argv[4], &seed) || !GeneratorOptions(argc, argv, &options))
        return Usage();
    options.seed = static_cast<uint64_t>(seed);
    options.dataFolder = argv[5];
    // An exception from Generate is printed as one line and gives exit code 1.
    try {
        demodata::Generate(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ledgora-demodata: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // --generate must be the first argument. Everything else is handled as the description form.
    if (argc > 1 && std::strcmp(argv[1], "--generate") == 0) return GenerateBooks(argc, argv);
    return Build(argc, argv);
}
