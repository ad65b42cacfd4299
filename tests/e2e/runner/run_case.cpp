// Running a case: the world, the program and its watchers, the checks.
#include "run_case.h"

#include <signal.h>

#include <fstream>
#include <string>
#include <utility>

#include <win32/sjis.h>

#include "case_folder.h"
#include "link_world.h"
#include "store_faults.h"

namespace e2e {

namespace {

// Time limit in seconds for the first start and for the second start alike.
constexpr int kProgramSeconds = 120;

// Reads the whole transcript again on every call, so a text counts as soon as it stands anywhere
// in the file.
bool TranscriptHolds(const std::filesystem::path& transcript, const std::string& text)
{
    return ReadAll(transcript).find(text) != std::string::npos;
}

// The error_code forms make a missing folder give false instead of throwing; subfolders do not
// count.
bool HoldsAFile(const std::filesystem::path& folder)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.is_regular_file(ignored)) return true;
    return false;
}

// Sends the case's signal to the program (the peer's child, when there is a
// peer) once what sets it off has happened; `signalled` records it.
WhileRunning SignalWatch(const CaseDefinition& definition, const CaseFolder& world, bool& signalled)
{
    // No signal asked for gives an empty watch, which the combined watch in RunCase tests before
    // calling.
    if (definition.signal == 0) return {};
    bool throughPeer = definition.peerOptions.has_value();
    // Captures by reference: definition, world and signalled are locals of RunCase that outlive
    // the run. Both triggers, when set, must hold on the same call; when the peer's child is not
    // found yet (program not above 0) or kill fails, signalled stays false and a later call tries
    // again.
    return [&definition, &world, &signalled, throughPeer](pid_t child) {
        if (signalled) return;
        if (!definition.signalSeen.empty() && !TranscriptHolds(world.Transcript(), definition.signalSeen))
            return;
        if (!definition.signalFileIn.empty() && !HoldsAFile(OnDrive(world.Drive(), definition.signalFileIn)))
            return;
        pid_t program = throughPeer ? ChildProcess(child) : child;
        if (program > 0) signalled = ::kill(program, definition.signal) == 0;
    };
}

// Left on drive D: when the second start has ended, for a first program
// whose script waits for it (`wait file D:\second-ended`); taken away
// before the files are compared.
constexpr char kSecondEnded[] = "second-ended";

// started tells a second start that never happened apart from one whose result is the default.
struct SecondRun {
    bool started = false;
    RunResult result;
};

// Starts the program a second time in the same world, with its own script
// and transcript, and waits for it.
void RunSecond(const CaseFolder& world, const std::vector<std::string>& command,
               const std::vector<std::string>& environment, SecondRun& second)
{
    // Set before the blocking run, so the watch cannot start it twice. Called from the first run's
    // watch, this waits for the second program, and the first program is not watched meanwhile.
    second.started = true;
    std::filesystem::path work = world.Root() / "second-run";
    std::filesystem::create_directories(work);
    second.result = RunProgram(command, environment, work, kProgramSeconds, {}, world.StartFolder());
    // Written only after the second program has ended, so a first program waiting for this file
    // goes on only then.
    std::ofstream(world.Drive() / kSecondEnded) << "ended\n";
}

// Left on drive D: once the runner looked at the world, and once it holds
// and lets go the mapping of a connected component; taken away before the
// files are compared.
constexpr char kProbeDone[] = "probe-done";
constexpr char kMappingHeld[] = "mapping-held";
constexpr char kMappingReleased[] = "mapping-released";

void Leave(const CaseFolder& world, const char* name)
{
    // The marker's content does not matter; a waiting program looks for the file.
    std::ofstream(world.Drive() / name) << "done\n";
}

// Nothing stands at these paths of the run's folder, not even a link.
void CheckGone(const std::vector<std::string>& paths, const CaseFolder& world, const std::string& when,
               Failures& failures)
{
    // symlink_status makes a dangling link count as still there.
    for (const std::string& path : paths)
        if (std::filesystem::exists(std::filesystem::symlink_status(world.Root() / path)))
            failures.push_back(when + path + " is still there");
}

// What the world must look like at the probe's moment.
void Probe(const CaseDefinition& definition, const CaseFolder& world, Failures& failures)
{
    CheckGone(definition.probeGone, world, "probe: ", failures);
    // A mapping with no expected text is only checked for existence. Text that is no Shift_JIS
    // converts to none, which never equals the wanted text, so it fails too; the message shows it
    // lossily converted.
    for (const auto& [name, want] : definition.probeMappings) {
        auto text = MappingText(name);
        if (!text)
            failures.push_back("probe: no mapping " + name);
        else if (want && layer::Cp932ToUtf8(*text) != *want)
            failures.push_back("probe: the mapping " + name + " holds \"" + layer::Cp932ToUtf8Lossy(*text) +
                               "\", not \"" + *want + "\"");
    }
    for (const std::string& name : definition.probeNoMappings)
        if (MappingExists(name)) failures.push_back("probe: the mapping " + name + " is still there");
}

void CheckSelections(const CaseDefinition& definition, const CaseFolder& world, Failures& failures)
{
    // The wanted value is text: a row (3, 12) reads "3 12", no row reads "none".
    for (const auto& [user, want] : definition.selections) {
        auto got = Selection(world.Root() / "data", user);
        std::string text = got ? std::to_string(got->first) + " " + std::to_string(got->second) : "none";
        if (text != want) failures.push_back("selection of " + user + ": want " + want + ", got " + text);
    }
}

void CheckSecond(const CaseDefinition& definition, const CaseFolder& world, const SecondRun& second,
                 Failures& failures)
{
    // Cases without a second start check nothing here, even when the second run's fields are set.
    if (definition.secondStart == SecondStart::None) return;
    if (!second.started) {
        failures.push_back("no second start: what was to set it off never happened");
        return;
    }
    if (second.result.exitStatus != definition.secondExitStatus)
        failures.push_back("second exit status: want " + std::to_string(definition.secondExitStatus) +
                           ", got " + second.result.description + "\n--- second errors\n" +
                           second.result.errors);
    CheckTranscriptLines(definition.secondSeenLines, definition.secondAbsentTexts, world.SecondTranscript(),
                         "second transcript", failures);
    if (definition.secondPeerLines) {
        // A throwaway definition holding only the second start's peer lines lets CheckPeer be
        // reused; its failures get the prefix.
        CaseDefinition peer;
        peer.peerLines = definition.secondPeerLines;
        Failures peerFailures;
        CheckPeer(peer, second.result, peerFailures);
        for (const std::string& failure : peerFailures) failures.push_back("second start: " + failure);
    }
}

}  // namespace

CaseOutcome RunCase(const CaseDefinition& definition, const std::filesystem::path& binFolder,
                    const std::string& peer, const std::string& ui, const AfterRun& afterRun)
{
    CaseOutcome outcome;
    // Throws when the world cannot be made; at return its destructor removes everything.
    CaseFolder world(definition, binFolder);
    // A folder that cannot be made unwritable or a drive that cannot be mounted skips the case
    // instead of failing it.
    if (!world.MakeReadOnlyFolders(outcome.skipReason)) {
        outcome.skipped = true;
        return outcome;
    }
    std::vector<std::string> command;
    // Through the peer the command is the peer, its options, then the program; otherwise the
    // program alone.
    if (definition.peerOptions) {
        command.push_back(peer);
        command.insert(command.end(), definition.peerOptions->begin(), definition.peerOptions->end());
    }
    command.push_back(world.Program().string());
    std::vector<std::string> secondCommand = command;
    // Only a case naming a second program gets a command of its own; its peer is used only when it
    // has second peer options.
    if (!definition.secondProgram.empty()) {
        secondCommand.clear();
        if (definition.secondPeerOptions) {
            secondCommand.push_back(peer);
            secondCommand.insert(secondCommand.end(), definition.secondPeerOptions->begin(),
                                 definition.secondPeerOptions->end());
        }
        secondCommand.push_back(world.SecondProgram().string());
    }
    // Must precede the watch's first mapping calls, which look in the world's runtime folder.
    UseRuntimeFolder(world.Root() / "runtime");
    bool probed = false;
    Failures probeFailures;
    HeldMapping held;
    bool holdDone = false, releaseDone = false;
    bool signalled = false;
    WhileRunning signalWatch = SignalWatch(definition, world, signalled);
    // The host that answers the script: the scripted one, or the Qt host
    // replaying it on the real widgets (never a person's, even on a desktop).
    std::vector<std::string> environment = world.Environment();
    // The same host is passed to both starts.
    environment.push_back("LEDGORA_UI=" + ui);
    std::vector<std::string> secondEnvironment = world.Environment(true);
    secondEnvironment.push_back("LEDGORA_UI=" + ui);
    SecondRun second;
    // RunProgram calls this with the child's pid while the program runs; each trigger is guarded
    // by its flag so it fires once, checked in this order.
    WhileRunning watch = [&](pid_t child) {
        if (signalWatch) signalWatch(child);
        if (definition.secondStart == SecondStart::Seen && !second.started &&
            TranscriptHolds(world.Transcript(), definition.secondSeen)) {
            if (definition.secondClearsSelection) ClearSelections(world.Root() / "data");
            RunSecond(world, secondCommand, secondEnvironment, second);
        }
        if (!definition.probeSeen.empty() && !probed &&
            TranscriptHolds(world.Transcript(), definition.probeSeen)) {
            probed = true;
            Probe(definition, world, probeFailures);
            Leave(world, kProbeDone);
        }
        // An empty holdSeen is found at once (find of an empty text gives 0), so the mapping is
        // held on the first call.
        if (!definition.holdMapping.empty() && !holdDone &&
            TranscriptHolds(world.Transcript(), definition.holdSeen)) {
            holdDone = true;
            if (!held.Hold(definition.holdMapping))
                probeFailures.push_back("the mapping " + definition.holdMapping + " could not be held");
            // The marker is left even when the hold failed, so a program waiting for it is not
            // stuck; the failure is reported instead.
            Leave(world, kMappingHeld);
        }
        // Letting go is only tried after the hold step has happened.
        if (!definition.releaseSeen.empty() && holdDone && !releaseDone &&
            TranscriptHolds(world.Transcript(), definition.releaseSeen)) {
            releaseDone = true;
            held.Release();
            Leave(world, kMappingReleased);
        }
    };
    // The stores stay locked for the first start only, and are unlocked before a second start that
    // follows it.
    LockedStores locks;
    for (const std::string& store : definition.lockedStores) locks.Lock(world.Root() / store);
    outcome.run = RunProgram(command, environment, world.Root(), kProgramSeconds, watch, world.StartFolder());
    locks.Release();
    const RunResult& run = outcome.run;
    if (definition.secondStart == SecondStart::After)
        RunSecond(world, secondCommand, secondEnvironment, second);
    // Lets go a mapping whose release trigger never appeared; it does nothing after an earlier
    // release.
    held.Release();
    // Removing the markers keeps CheckFiles from reporting them as unexpected files on the drive.
    for (const char* name : {kSecondEnded, kProbeDone, kMappingHeld, kMappingReleased})
        std::filesystem::remove(world.Drive() / name);
    // Rights come back before the checks read the folders and before the world is removed.
    world.RestoreWritableFolders();

    Failures& failures = outcome.failures;
    // Probe and hold failures come first in the report, ahead of the later checks.
    failures = probeFailures;
    if (!definition.probeSeen.empty() && !probed)
        failures.push_back("no probe: what was to set it off never happened");
    if (!definition.holdMapping.empty() && !holdDone)
        failures.push_back("no mapping held: what was to set it off never happened");
    if (!definition.releaseSeen.empty() && !releaseDone)
        failures.push_back("the mapping was never let go: what was to set it off never happened");
    CheckSelections(definition, world, failures);
    CheckGone(definition.gone, world, "after the run: ", failures);
    if (definition.signal != 0 && !signalled)
        failures.push_back("no signal sent: what was to set it off never happened");
    CheckExit(definition, run, failures);
    CheckPeer(definition, run, failures);
    CheckTranscript(definition, world.Transcript(), failures);
    CheckErrors(definition, run, failures);
    CheckLog(definition, world.Log(), failures);
    CheckSecond(definition, world, second, failures);
    CheckLaunches(definition, world.LaunchLog(), failures);
    // Without expected/drive, every file left on the drive counts as unexpected.
    CheckFiles(definition.folder / "expected" / "drive", world.Drive(), failures);
    CheckFiles(definition.folder / "expected" / "settings", world.Settings(), failures);
    // Beside the program only when the case says what must stand there.
    if (std::filesystem::is_directory(definition.folder / "expected" / "program"))
        CheckFiles(definition.folder / "expected" / "program", world.ProgramFolder(), failures,
                   definition.program);
    // The UTF-8 copy for xmllint is made in the world's root, removed with it.
    CheckWellFormed(world.Drive(), world.Root(), failures);
    if (afterRun)
        for (std::string& failure : afterRun(world)) failures.push_back(std::move(failure));
    // The transcript is kept only for a failure report.
    if (!failures.empty()) outcome.transcript = ReadAll(world.Transcript());
    return outcome;
}

// One FAILED line per failure, then the program's output, errors and transcript.
std::string FailureReport(const CaseOutcome& outcome)
{
    std::string report;
    for (const std::string& failure : outcome.failures) report += "FAILED " + failure + "\n";
    return report + "--- program output\n" + outcome.run.output + "--- program errors\n" +
           outcome.run.errors + "--- transcript\n" + outcome.transcript;
}

}  // namespace e2e
