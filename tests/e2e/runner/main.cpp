// The end-to-end runner: one case folder, one run of a deliverable (through
// the filing-program peer or alone), and every check its case asks for.
// Exit status: 0 passed, 1 failed, 77 skipped, 2 the case cannot be read.
#include <cstdio>
#include <exception>
#include <string>

#include "case_definition.h"
#include "run_case.h"

namespace {

constexpr int kSkipped = 77;

int Usage()
{
    std::fprintf(stderr, "usage: e2e_runner [--ui scripted|qt] --bin FOLDER --peer FILINGPEER CASE_FOLDER\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string bin, peer, folder, ui = "scripted";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--ui" && i + 1 < argc)
            ui = argv[++i];
        else if (arg == "--bin" && i + 1 < argc)
            bin = argv[++i];
        else if (arg == "--peer" && i + 1 < argc)
            peer = argv[++i];
        else if (folder.empty() && arg.rfind("--", 0) != 0)
            folder = arg;
        else
            return Usage();
    }
    if (bin.empty() || peer.empty() || folder.empty()) return Usage();

    try {
        e2e::CaseOutcome outcome = e2e::RunCase(e2e::ReadCase(folder), bin, peer, ui);
        if (outcome.skipped) {
            std::printf("skipped: %s\n", outcome.skipReason.c_str());
            return kSkipped;
        }
        if (outcome.failures.empty()) return 0;
        std::fputs(e2e::FailureReport(outcome).c_str(), stdout);
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "e2e_runner: %s\n", error.what());
        return 2;
    }
}
