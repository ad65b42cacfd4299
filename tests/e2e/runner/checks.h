// What a run must have done: its exit status, the peer's report, the
// transcript lines the user saw, the programs it would have started, the
// files left on drive D:, in the settings folder and beside the program,
// byte for byte, and well-formed XML.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "case_definition.h"
#include "case_folder.h"
#include "run_process.h"

namespace e2e {

using Failures = std::vector<std::string>;

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);
// A run's folder as the programs see it: "Z:" and the path with backslashes.
std::string RunFolderAsSeen(const std::filesystem::path& runFolder);

void CheckExit(const CaseDefinition& definition, const RunResult& run, Failures& failures);
// The peer's lines less the "window" and "start" lines, which carry values
// of the run, must be the expected ones exactly.
void CheckPeer(const CaseDefinition& definition, const RunResult& run, Failures& failures);
// The expected transcript lines in order, others between them allowed;
// no line holds an absent text.
void CheckTranscript(const CaseDefinition& definition, const std::filesystem::path& transcript,
                     Failures& failures);
// The program's standard error holds the expected texts in order.
void CheckErrors(const CaseDefinition& definition, const RunResult& run, Failures& failures);
// The same for any transcript (`name` in the failures).
void CheckTranscriptLines(const std::vector<std::string>& seen, const std::vector<std::string>& absent,
                          const std::filesystem::path& transcript, const std::string& name,
                          Failures& failures);
// Lines of the main program's log (Shift_JIS) hold the expected texts in
// order, other lines between them allowed.
void CheckLog(const CaseDefinition& definition, const std::filesystem::path& log, Failures& failures);
// The launch log holds every expected line; none of its lines holds an
// unlaunched text.
void CheckLaunches(const CaseDefinition& definition, const std::filesystem::path& launchLog,
                   Failures& failures);
// The files below `actual`, less `skipped`, are exactly those below
// `expected` (none when it is missing): NAME byte for byte, NAME.head its
// beginning, NAME.tail its end.
void CheckFiles(const std::filesystem::path& expected, const std::filesystem::path& actual,
                Failures& failures, const std::string& skipped = {});
// Every .xml file below `folder` is CP932 text and passes xmllint --noout
// (read as UTF-8, in a copy made in `work`).
void CheckWellFormed(const std::filesystem::path& folder, const std::filesystem::path& work,
                     Failures& failures);

}  // namespace e2e
