// The end-to-end runner: one case folder, one run of a deliverable (through
// the filing-program peer or alone), and every check its case asks for.
// Exit status: 0 passed, 1 failed, 77 skipped, 2 the case cannot be read.
#include <signal.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include <win32/sjis.h>
#include "case_definition.h"
#include "case_folder.h"

#include "checks.h"
#include "link_world.h"
#include "run_process.h"

namespace {

constexpr int kSkipped = 77;
constexpr int kProgramSeconds = 120;

bool TranscriptHolds(const std::filesystem::path& transcript, const std::string& text)
{
    return e2e::ReadAll(transcript).find(text) != std::string::npos;
}

bool HoldsAFile(const std::filesystem::path& folder)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.is_regular_file(ignored)) return true;
    return false;
}

// Sends the case's signal to the program (the peer's child, when there is a
// peer) once what sets it off has happened; `signalled` records it.
e2e::WhileRunning SignalWatch(const e2e::CaseDefinition& definition, const e2e::CaseFolder& world,
                              bool& signalled)
{
    if (definition.signal == 0) return {};
    bool throughPeer = definition.peerOptions.has_value();
    return [&definition, &world, &signalled, throughPeer](pid_t child) {
        if (signalled) return;
        if (!definition.signalSeen.empty() && !TranscriptHolds(world.Transcript(), definition.signalSeen))
            return;
        if (!definition.signalFileIn.empty() &&
            !HoldsAFile(e2e::OnDrive(world.Drive(), definition.signalFileIn)))
            return;
        pid_t program = throughPeer ? e2e::ChildProcess(child) : child;
        if (program > 0) signalled = ::kill(program, definition.signal) == 0;
    };
}

// Left on drive D: when the second start has ended, for a first program
// whose script waits for it (`wait file D:\second-ended`); taken away
// before the files are compared.
constexpr char kSecondEnded[] = "second-ended";

struct SecondRun {
    bool started = false;
    e2e::RunResult result;
};

// Starts the program a second time in the same world, with its own script
// and transcript, and waits for it.
void RunSecond(const e2e::CaseFolder& world, const std::vector<std::string>& command,
               const std::vector<std::string>& environment, SecondRun& second)
{
    second.started = true;
    std::filesystem::path work = world.Root() / "second-run";
    std::filesystem::create_directories(work);
    second.result = e2e::RunProgram(command, environment, work, kProgramSeconds);
    std::ofstream(world.Drive() / kSecondEnded) << "ended\n";
}

// Left on drive D: once the runner looked at the world, and once it holds
// and lets go the mapping of a connected component; taken away before the
// files are compared.
constexpr char kProbeDone[] = "probe-done";
constexpr char kMappingHeld[] = "mapping-held";
constexpr char kMappingReleased[] = "mapping-released";

void Leave(const e2e::CaseFolder& world, const char* name)
{
    std::ofstream(world.Drive() / name) << "done\n";
}

// What the world must look like at the probe's moment.
void Probe(const e2e::CaseDefinition& definition, const e2e::CaseFolder& world, e2e::Failures& failures)
{
    for (const std::string& path : definition.probeGone)
        if (std::filesystem::exists(std::filesystem::symlink_status(world.Root() / path)))
            failures.push_back("probe: " + path + " is still there");
    for (const auto& [name, want] : definition.probeMappings) {
        auto text = e2e::MappingText(name);
        if (!text)
            failures.push_back("probe: no mapping " + name);
        else if (want && layer::Cp932ToUtf8(*text) != *want)
            failures.push_back("probe: the mapping " + name + " holds \"" + layer::Cp932ToUtf8Lossy(*text) +
                               "\", not \"" + *want + "\"");
    }
    for (const std::string& name : definition.probeNoMappings)
        if (e2e::MappingExists(name)) failures.push_back("probe: the mapping " + name + " is still there");
}

void CheckSelections(const e2e::CaseDefinition& definition, const e2e::CaseFolder& world,
                     e2e::Failures& failures)
{
    for (const auto& [user, want] : definition.selections) {
        auto got = e2e::Selection(world.Root() / "data", user);
        std::string text = got ? std::to_string(got->first) + " " + std::to_string(got->second) : "none";
        if (text != want) failures.push_back("selection of " + user + ": want " + want + ", got " + text);
    }
}

void CheckSecond(const e2e::CaseDefinition& definition, const e2e::CaseFolder& world, const SecondRun& second,
                 e2e::Failures& failures)
{
    if (definition.secondStart == e2e::SecondStart::None) return;
    if (!second.started) {
        failures.push_back("no second start: what was to set it off never happened");
        return;
    }
    if (second.result.exitStatus != definition.secondExitStatus)
        failures.push_back("second exit status: want " + std::to_string(definition.secondExitStatus) +
                           ", got " + second.result.description + "\n--- second errors\n" +
                           second.result.errors);
    e2e::CheckTranscriptLines(definition.secondSeenLines, definition.secondAbsentTexts,
                              world.SecondTranscript(), "second transcript", failures);
    if (definition.secondPeerLines) {
        e2e::CaseDefinition peer;
        peer.peerLines = definition.secondPeerLines;
        e2e::Failures peerFailures;
        e2e::CheckPeer(peer, second.result, peerFailures);
        for (const std::string& failure : peerFailures) failures.push_back("second start: " + failure);
    }
}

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
        e2e::CaseDefinition definition = e2e::ReadCase(folder);
        e2e::CaseFolder world(definition, bin);
        std::string reason;
        if (!world.MakeReadOnlyFolders(reason)) {
            std::printf("skipped: %s\n", reason.c_str());
            return kSkipped;
        }
        std::vector<std::string> command;
        if (definition.peerOptions) {
            command.push_back(peer);
            command.insert(command.end(), definition.peerOptions->begin(), definition.peerOptions->end());
        }
        command.push_back(world.Program().string());
        std::vector<std::string> secondCommand = command;
        if (!definition.secondProgram.empty()) {
            secondCommand.clear();
            if (definition.secondPeerOptions) {
                secondCommand.push_back(peer);
                secondCommand.insert(secondCommand.end(), definition.secondPeerOptions->begin(),
                                     definition.secondPeerOptions->end());
            }
            secondCommand.push_back(world.SecondProgram().string());
        }
        e2e::UseRuntimeFolder(world.Root() / "runtime");
        bool probed = false;
        e2e::Failures probeFailures;
        e2e::HeldMapping held;
        bool holdDone = false, releaseDone = false;
        bool signalled = false;
        e2e::WhileRunning signalWatch = SignalWatch(definition, world, signalled);
        // The host that answers the script: the scripted one, or the Qt host
        // replaying it on the real widgets (never a person's, even on a desktop).
        std::vector<std::string> environment = world.Environment();
        environment.push_back("LEDGORA_UI=" + ui);
        std::vector<std::string> secondEnvironment = world.Environment(true);
        secondEnvironment.push_back("LEDGORA_UI=" + ui);
        SecondRun second;
        e2e::WhileRunning watch = [&](pid_t child) {
            if (signalWatch) signalWatch(child);
            if (definition.secondStart == e2e::SecondStart::Seen && !second.started &&
                TranscriptHolds(world.Transcript(), definition.secondSeen)) {
                if (definition.secondClearsSelection) e2e::ClearSelections(world.Root() / "data");
                RunSecond(world, secondCommand, secondEnvironment, second);
            }
            if (!definition.probeSeen.empty() && !probed &&
                TranscriptHolds(world.Transcript(), definition.probeSeen)) {
                probed = true;
                Probe(definition, world, probeFailures);
                Leave(world, kProbeDone);
            }
            if (!definition.holdMapping.empty() && !holdDone &&
                TranscriptHolds(world.Transcript(), definition.holdSeen)) {
                holdDone = true;
                if (!held.Hold(definition.holdMapping))
                    probeFailures.push_back("the mapping " + definition.holdMapping + " could not be held");
                Leave(world, kMappingHeld);
            }
            if (!definition.releaseSeen.empty() && holdDone && !releaseDone &&
                TranscriptHolds(world.Transcript(), definition.releaseSeen)) {
                releaseDone = true;
                held.Release();
                Leave(world, kMappingReleased);
            }
        };
        e2e::RunResult run = e2e::RunProgram(command, environment, world.Root(), kProgramSeconds, watch);
        if (definition.secondStart == e2e::SecondStart::After)
            RunSecond(world, secondCommand, secondEnvironment, second);
        held.Release();
        for (const char* name : {kSecondEnded, kProbeDone, kMappingHeld, kMappingReleased})
            std::filesystem::remove(world.Drive() / name);
        world.RestoreWritableFolders();

        e2e::Failures failures = probeFailures;
        if (!definition.probeSeen.empty() && !probed)
            failures.push_back("no probe: what was to set it off never happened");
        if (!definition.holdMapping.empty() && !holdDone)
            failures.push_back("no mapping held: what was to set it off never happened");
        if (!definition.releaseSeen.empty() && !releaseDone)
            failures.push_back("the mapping was never let go: what was to set it off never happened");
        CheckSelections(definition, world, failures);
        if (definition.signal != 0 && !signalled)
            failures.push_back("no signal sent: what was to set it off never happened");
        e2e::CheckExit(definition, run, failures);
        e2e::CheckPeer(definition, run, failures);
        e2e::CheckTranscript(definition, world.Transcript(), failures);
        e2e::CheckLog(definition, world.Log(), failures);
        CheckSecond(definition, world, second, failures);
        e2e::CheckLaunches(definition, world.LaunchLog(), failures);
        e2e::CheckFiles(definition.folder / "expected" / "drive", world.Drive(), failures);
        e2e::CheckFiles(definition.folder / "expected" / "settings", world.Settings(), failures);
        // Beside the program only when the case says what must stand there.
        if (std::filesystem::is_directory(definition.folder / "expected" / "program"))
            e2e::CheckFiles(definition.folder / "expected" / "program", world.ProgramFolder(), failures,
                            definition.program);
        e2e::CheckWellFormed(world.Drive(), world.Root(), failures);
        if (failures.empty()) return 0;
        for (const auto& failure : failures) std::printf("FAILED %s\n", failure.c_str());
        std::printf("--- program output\n%s--- program errors\n%s", run.output.c_str(), run.errors.c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "e2e_runner: %s\n", error.what());
        return 2;
    }
}
