// Every component run again and again with one of its file calls failing as
// a disk may fail it (through the preloaded faultshim/): the Nth write,
// flush, rename or open for writing in its output folder, the Nth flush in
// its settings folder, or the Nth read of its stores; once or from the Nth
// on; EIO or ENOSPC. A clean run first counts the calls and leaves the good
// files; the Ns are every call where they are few, else a spread from the
// first to the last. After each run with a fault, either it ended with
// status 0 and left exactly the good files, or it ended otherwise, said so
// in a warning, and left exactly the files that stood before, nothing beside
// them: a previous file that could not be put back only under a name of its
// own that the message names. A folder flush that fails after a rename
// does not undo the rename: the file is in place and stderr warns of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <testsupport/temp_env.h>
#include <testsupport/text.h>

#include "case_definition.h"
#include "case_folder.h"
#include "link_world.h"
#include "run_process.h"
#include "table_components.h"
#include "table_places.h"

namespace fault_sweep_test {

namespace {

namespace fs = std::filesystem;
using e2e::Component;
using testsupport::U8;

// Files by their path below a folder, with their bytes.
using Files = std::map<std::string, std::string>;

// One call the library counted: its kind, its place, and its path below the
// run's folder ("drive" is the output folder itself, "data/app/1" the
// settings folder).
struct Call {
    std::string kind;
    std::string place;
    std::string path;
};

struct Fault {
    std::string kind;
    std::string place;
    long nth = 0;
    bool from = false;
    const char* error = "EIO";

    std::string Text() const
    {
        return kind + " " + place + " " + std::to_string(nth) + (from ? " from " : " once ") + error;
    }
};

struct Outcome {
    int status = -1;  // -1: no end was told
    Files drive;
    Files settings;
    std::string transcript;
    std::string errors;
    std::vector<Call> calls;
};

Files FilesBelow(const fs::path& folder)
{
    Files files;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(folder, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_regular_file(ignored))
            files[fs::relative(it->path(), folder).string()] = e2e::ReadAll(*it);
    return files;
}

std::vector<Call> ReadCalls(const fs::path& trace, const fs::path& root)
{
    std::vector<Call> calls;
    std::istringstream in(e2e::ReadAll(trace));
    const std::string prefix = root.string() + "/";
    for (std::string line; std::getline(in, line);) {
        Call call;
        std::istringstream words(line);
        words >> call.kind >> call.place;
        std::getline(words >> std::ws, call.path);
        if (call.path.starts_with(prefix)) call.path.erase(0, prefix.size());
        calls.push_back(call);
    }
    return calls;
}

// The calls of one kind in one place, in their order.
std::vector<Call> CallsOf(const std::vector<Call>& calls, const std::string& kind, const std::string& place)
{
    std::vector<Call> chosen;
    for (const Call& call : calls)
        if (call.kind == kind && call.place == place) chosen.push_back(call);
    return chosen;
}

// Every N from 1 to `count` when they are at most `most`; else the first,
// the last and evenly between them, `most` in all.
std::vector<long> Spread(long count, long most)
{
    std::vector<long> ns;
    if (count <= most) {
        for (long n = 1; n <= count; ++n) ns.push_back(n);
        return ns;
    }
    for (long i = 0; i < most; ++i) {
        long n = 1 + (count - 1) * i / (most - 1);
        if (ns.empty() || ns.back() != n) ns.push_back(n);
    }
    return ns;
}

// The completion status: what the caller was told (with the program's exit
// status alike), or the exit status of a program that runs alone.
int StatusOf(const Component& component, const e2e::RunResult& run)
{
    if (component.Alone()) return run.exitStatus;
    const std::string message = "message 1025 " + std::to_string(component.functionId) + " ";
    std::istringstream in(run.output);
    int told = -1;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(message)) told = std::atoi(line.c_str() + message.size());
    if (told < 0 || run.output.find("exit " + std::to_string(told) + "\n") == std::string::npos) return -1;
    return told;
}

// A message box with a warning or error icon, as a failed run ends: the
// component's own, or (`anyCaption`) the core's too.
bool Warned(const Component& component, const std::string& transcript, bool anyCaption)
{
    const std::string caption = "message \"" + U8(component.caption) + "\" ";
    std::istringstream in(transcript);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(anyCaption ? std::string("message \"") : caption)) continue;
        size_t icon = line.find("\" ", 9);
        if (icon != std::string::npos &&
            (line.compare(icon + 2, 8, "warning ") == 0 || line.compare(icon + 2, 6, "error ") == 0))
            return true;
    }
    return false;
}

// The message boxes of a transcript, for a report.
std::string Messages(const std::string& transcript)
{
    std::string messages;
    std::istringstream in(transcript);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("message ")) messages += line + "\n";
    return messages;
}

// The name of a previous file kept beside its target because it could not
// be put back: the target's name and ".previous", maybe numbered.
std::optional<std::string> KeptFor(const std::string& target, const Files& files)
{
    for (const auto& [name, bytes] : files)
        if (name.starts_with(target + ".previous")) return name;
    return std::nullopt;
}

class FaultSweep : public ::testing::TestWithParam<Component> {
protected:
    const Component& component = GetParam();
    const e2e::TablePlaces places = e2e::ReadTablePlaces();
    testsupport::TempFolder caseFolder;
    int runs = 0;

    void SetUp() override
    {
        std::string caseText = std::string("program ") + component.program + "\ndata " +
                               (places.cases / component.books).string() + "\n" + component.caseLines;
        if (!component.Alone())
            caseText +=
                "peer --fid " + std::to_string(component.functionId) + " --path " + WindowsTarget() + "\n";
        testsupport::WriteFileBytes(caseFolder / "case.txt", caseText);
        testsupport::WriteFileBytes(caseFolder / "script.txt",
                                    e2e::ConditionsScript(component, WindowsTarget()));
        // What the run must do is checked here, run by run.
        testsupport::WriteFileBytes(caseFolder / "expect.txt", "");
    }

    std::string Target() const { return std::string("out") + component.extension; }
    std::string WindowsTarget() const { return "D:\\" + Target(); }

    // The files of an earlier run on drive D:; the settings folder holds none.
    Files Previous() const
    {
        Files previous = {{Target(), "previous import file\r\n"}};
        for (const char* beside : component.besideFiles)
            previous[beside] = "previous " + std::string(beside) + "\r\n";
        // The fixed-asset export's error log, which a run without warnings
        // removes: 3 kB of an earlier run's warnings.
        if (component.Alone()) previous["assetexportbridgeSysErr.txt"] = std::string(3000, 'w') + "\r\n";
        return previous;
    }

    Outcome Run(const std::optional<Fault>& fault)
    {
        ++runs;
        e2e::CaseDefinition definition = e2e::ReadCase(caseFolder.path());
        e2e::CaseFolder world(definition, places.programs);
        for (const auto& [name, bytes] : Previous()) testsupport::WriteFileBytes(world.Drive() / name, bytes);
        e2e::UseRuntimeFolder(world.Root() / "runtime");

        std::vector<std::string> command;
        if (definition.peerOptions) {
            command.push_back(places.peer);
            command.insert(command.end(), definition.peerOptions->begin(), definition.peerOptions->end());
        }
        command.push_back(world.Program().string());
        const fs::path data = world.Root() / "data";
        const fs::path trace = world.Root() / "calls.txt";
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        std::vector<std::string> environment = world.Environment();
        environment.push_back("LEDGORA_UI=scripted");
        environment.push_back("LD_PRELOAD=" + places.faultShim.string());
        // The library is preloaded ahead of the sanitizers' runtime, which
        // otherwise refuses to start behind it.
        environment.push_back(std::string("ASAN_OPTIONS=") + (sanitizer != nullptr ? sanitizer : "") +
                              ":verify_asan_link_order=0");
        environment.push_back(std::string("IOFAULT_PROGRAM=") + component.program);
        environment.push_back("IOFAULT_OUTPUT=" + world.Drive().string() + "/");
        environment.push_back("IOFAULT_SETTINGS=" + world.Settings().string() + "/");
        environment.push_back("IOFAULT_STORES=" + (data / "mgmt.sqlite").string() + ":" +
                              (data / "ds-").string());
        environment.push_back("IOFAULT_TRACE=" + trace.string());
        if (fault) environment.push_back("IOFAULT_FAIL=" + fault->Text());
        e2e::RunResult run = e2e::RunProgram(command, environment, world.Root(), 120);

        Outcome outcome;
        outcome.status = StatusOf(component, run);
        outcome.drive = FilesBelow(world.Drive());
        outcome.settings = FilesBelow(world.Settings());
        outcome.transcript = e2e::ReadAll(world.Transcript());
        outcome.errors = run.description + "\n" + run.output + run.errors;
        outcome.calls = ReadCalls(trace, world.Root());
        return outcome;
    }

    // What a run with `fault` must have left, against the clean run.
    void Check(const Fault& fault, const Outcome& run, const Outcome& clean)
    {
        SCOPED_TRACE(fault.Text());
        const std::string report =
            "--- output and errors\n" + run.errors + "--- messages\n" + Messages(run.transcript);
        // The call that failed first, as the clean run made it.
        std::vector<Call> chosen = CallsOf(clean.calls, fault.kind, fault.place);
        ASSERT_LE(fault.nth, static_cast<long>(chosen.size()));
        const Call& failed = chosen[static_cast<size_t>(fault.nth - 1)];
        // A flush of the folder alone, after a rename into it: the run goes on.
        const bool folderFlush =
            fault.kind == "fsync" && !fault.from && (failed.path == "drive" || failed.path == "data/app/1");

        if (run.status == 0) {
            EXPECT_TRUE(run.drive == clean.drive) << "status 0 leaves exactly the good files\n" << report;
            if (folderFlush) {
                EXPECT_TRUE(run.settings == clean.settings) << "the settings file was in place\n" << report;
                EXPECT_NE(run.errors.find("warning"), std::string::npos) << report;
            } else {
                EXPECT_TRUE(run.settings == clean.settings || run.settings.empty())
                    << "the new settings file or none\n"
                    << report;
            }
            return;
        }
        ASSERT_NE(run.status, -1) << "the run ended and told its end\n" << report;
        EXPECT_FALSE(folderFlush) << "a flush after the rename does not fail the run\n" << report;
        // A store that cannot be read may be told by the core's own message.
        EXPECT_TRUE(Warned(component, run.transcript, fault.place == "stores")) << "a failed run says so\n"
                                                                                << report;
        EXPECT_TRUE(run.settings.empty() || run.settings == clean.settings) << report;
        const Files previous = Previous();
        for (const auto& [name, bytes] : run.drive) {
            if (previous.count(name)) {
                std::optional<std::string> kept = KeptFor(name, run.drive);
                if (!kept)
                    EXPECT_TRUE(bytes == previous.at(name)) << name << " is the previous file\n" << report;
                else
                    EXPECT_TRUE(bytes == clean.drive.at(name)) << name << " is new, the previous one kept\n"
                                                               << report;
                continue;
            }
            std::string target = name.substr(0, name.find(".previous"));
            if (name.find(".previous") != std::string::npos && previous.count(target)) {
                EXPECT_TRUE(bytes == previous.at(target)) << name << " keeps the previous " << target;
                EXPECT_NE(run.transcript.find(name), std::string::npos) << "the message names " << name;
                EXPECT_NE(run.errors.find(name), std::string::npos) << "stderr names " << name;
                continue;
            }
            ADD_FAILURE() << name << " was left beside the previous files\n" << report;
        }
        for (const auto& [name, bytes] : previous)
            EXPECT_TRUE(run.drive.count(name)) << "the previous " << name << " is gone\n" << report;
    }
};

TEST_P(FaultSweep, EveryFailedCallLeavesTheGoodFilesOrThePreviousOnes)
{
    const Outcome clean = Run(std::nullopt);
    ASSERT_EQ(clean.status, 0) << clean.errors << clean.transcript;
    ASSERT_TRUE(clean.drive.count(Target())) << clean.errors;
    ASSERT_TRUE(clean.settings.count(component.settingsFile)) << clean.errors;
    ASSERT_NE(clean.drive.at(Target()), Previous().at(Target()));

    // Output calls are few: every one (up to 16 of a kind), once and from
    // there on. Store reads are many: a spread of them.
    std::vector<Fault> faults;
    for (const char* kind : {"open", "write", "fsync", "rename"}) {
        long count = static_cast<long>(CallsOf(clean.calls, kind, "output").size());
        EXPECT_GT(count, 0) << kind;
        for (long n : Spread(count, 16)) {
            faults.push_back({kind, "output", n, false, n % 2 ? "EIO" : "ENOSPC"});
            faults.push_back({kind, "output", n, true, n % 2 ? "ENOSPC" : "EIO"});
        }
    }
    for (long n : Spread(static_cast<long>(CallsOf(clean.calls, "fsync", "settings").size()), 4))
        faults.push_back({"fsync", "settings", n, false, "EIO"});
    long reads = static_cast<long>(CallsOf(clean.calls, "pread", "stores").size());
    EXPECT_GT(reads, 0);
    std::vector<long> readNs = Spread(reads, 16);
    for (size_t i = 0; i < readNs.size(); ++i)
        faults.push_back({"pread", "stores", readNs[i], i % 2 == 1, i % 2 ? "ENOSPC" : "EIO"});

    for (const Fault& fault : faults) Check(fault, Run(fault), clean);
    RecordProperty("runs", runs);
}

std::string Named(const ::testing::TestParamInfo<Component>& info)
{
    return info.param.program;
}

INSTANTIATE_TEST_SUITE_P(EveryComponent, FaultSweep, ::testing::ValuesIn(e2e::kComponents), Named);

}  // namespace

}  // namespace fault_sweep_test
