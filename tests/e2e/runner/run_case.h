// One run of a case: its world made, the program started (through the
// filing-program peer or alone) with what the case sets off while it runs,
// and every check the case asks for.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "case_definition.h"
#include "checks.h"
#include "run_process.h"

namespace e2e {

struct CaseOutcome {
    bool skipped = false;
    std::string skipReason;  // why the case cannot run on this machine
    Failures failures;       // empty when the run did all the case expects
    RunResult run;
    std::string transcript;  // what the user saw, for a report of the failures
};

class CaseFolder;

// Called once the program has ended, before its world is taken away, for a
// test that goes on in that world (runs what the program printed there);
// what it reports joins the case's failures.
using AfterRun = std::function<Failures(const CaseFolder& world)>;

// `ui`: "scripted", or "qt" for the Qt host replaying the script on the
// real widgets. Throws when the world cannot be made.
CaseOutcome RunCase(const CaseDefinition& definition, const std::filesystem::path& binFolder,
                    const std::string& peer, const std::string& ui = "scripted",
                    const AfterRun& afterRun = {});

// The failures of a run, one a line after "FAILED ", then the program's
// output, its errors and the transcript: what the runner prints and a test
// shows when a run did not do all it should.
std::string FailureReport(const CaseOutcome& outcome);

}  // namespace e2e
