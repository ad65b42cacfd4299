// Comparing a run with what its case expects.
#include "checks.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>

#include <win32/sjis.h>

namespace e2e {

namespace fs = std::filesystem;

namespace {

constexpr char kShiftJisDeclared[] = "encoding=\"Shift_JIS\"";

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) text += "    " + line + "\n";
    return text;
}

// The first byte where two texts differ, with a little of each around it.
std::string Difference(const std::string& want, const std::string& got)
{
    size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
    size_t from = at > 40 ? at - 40 : 0;
    std::ostringstream out;
    out << "first difference at byte " << at << " (want " << want.size() << " bytes, got " << got.size()
        << ")\n    want: ..." << want.substr(from, 80) << "\n    got:  ..." << got.substr(from, 80);
    return out.str();
}

// The first of `texts` that no line holds after the line that held the one
// before it; none when each is held in order, one line each.
std::optional<std::string> FirstMissingInOrder(const std::vector<std::string>& lines,
                                               const std::vector<std::string>& texts)
{
    size_t next = 0;
    for (const auto& wanted : texts) {
        while (next < lines.size() && lines[next].find(wanted) == std::string::npos) ++next;
        if (next == lines.size()) return wanted;
        ++next;
    }
    return std::nullopt;
}

enum class Compare { Whole, Head, Tail };

struct Expectation {
    fs::path file;
    Compare compare;
};

// Expected files by the relative name of the file they describe: a head and
// a tail may describe one file together.
std::multimap<std::string, Expectation> ExpectedFiles(const fs::path& folder)
{
    std::multimap<std::string, Expectation> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        fs::path relative = fs::relative(entry.path(), folder);
        Compare compare = Compare::Whole;
        if (relative.extension() == ".head") compare = Compare::Head;
        if (relative.extension() == ".tail") compare = Compare::Tail;
        if (compare != Compare::Whole) relative.replace_extension();
        files.emplace(relative.string(), Expectation{entry.path(), compare});
    }
    return files;
}

// A seen line as the case writes it against a transcript line: "{n}" stands
// for a whole number that the run's timing decides (a bar moved by the clock),
// one digit or more.
bool SeenLineMatches(std::string_view wanted, std::string_view line)
{
    constexpr std::string_view marker = "{n}";
    for (size_t at = wanted.find(marker); at != std::string_view::npos; at = wanted.find(marker)) {
        if (line.substr(0, at) != wanted.substr(0, at)) return false;
        line.remove_prefix(at);
        size_t digits = 0;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
        if (digits == 0) return false;
        line.remove_prefix(digits);
        wanted.remove_prefix(at + marker.size());
    }
    return line == wanted;
}

}  // namespace

void CheckExit(const CaseDefinition& definition, const RunResult& run, Failures& failures)
{
    if (run.exitStatus != definition.exitStatus)
        failures.push_back("exit status: want " + std::to_string(definition.exitStatus) + ", got " +
                           run.description);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string RunFolderAsSeen(const fs::path& runFolder)
{
    std::string run = "Z:" + runFolder.string();
    std::replace(run.begin(), run.end(), '/', '\\');
    return run;
}

// "{run}" in a launched or seen line stands for the run's folder (the log's)
// as the program sees it.
std::string WithRunFolder(std::string line, const fs::path& runFolder)
{
    const std::string run = RunFolderAsSeen(runFolder);
    for (size_t at = line.find("{run}"); at != std::string::npos; at = line.find("{run}", at + run.size()))
        line.replace(at, 5, run);
    return line;
}

void CheckPeer(const CaseDefinition& definition, const RunResult& run, Failures& failures)
{
    if (!definition.peerLines) return;
    std::vector<std::string> got;
    for (const auto& line : Lines(run.output))
        if (line.rfind("window ", 0) != 0 && line.rfind("start ", 0) != 0) got.push_back(line);
    if (got != *definition.peerLines)
        failures.push_back("peer report:\n  want:\n" + Joined(*definition.peerLines) + "  got:\n" +
                           Joined(got));
}

void CheckTranscript(const CaseDefinition& definition, const fs::path& transcript, Failures& failures)
{
    CheckTranscriptLines(definition.seenLines, definition.absentTexts, transcript, "transcript", failures);
}

void CheckTranscriptLines(const std::vector<std::string>& seen, const std::vector<std::string>& absent,
                          const fs::path& transcript, const std::string& name, Failures& failures)
{
    std::vector<std::string> lines = Lines(ReadAll(transcript));
    size_t next = 0;
    for (const auto& line : seen) {
        std::string wanted = WithRunFolder(line, transcript.parent_path());
        while (next < lines.size() && !SeenLineMatches(wanted, lines[next])) ++next;
        if (next == lines.size()) {
            failures.push_back(name + " lacks (in this order): " + wanted);
            break;
        }
        ++next;
    }
    for (const auto& text : absent)
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) failures.push_back(name + " holds: " + line);
}

void CheckLog(const CaseDefinition& definition, const fs::path& log, Failures& failures)
{
    if (definition.logTexts.empty()) return;
    auto text = layer::Cp932ToUtf8(ReadAll(log));
    if (!text) {
        failures.push_back("the log is not Shift_JIS text: " + log.string());
        return;
    }
    std::vector<std::string> lines = Lines(*text);
    if (auto missing = FirstMissingInOrder(lines, definition.logTexts))
        failures.push_back("log lacks (in this order): " + *missing + "\n  it holds:\n" + Joined(lines));
}

void CheckErrors(const CaseDefinition& definition, const RunResult& run, Failures& failures)
{
    if (auto missing = FirstMissingInOrder(Lines(run.errors), definition.errorTexts))
        failures.push_back("standard error lacks (in this order): " + *missing);
}

// A launched line as the case writes it: "<HWND>" stands for a window
// handle as a program names it to another (its four bytes, lowest first,
// as eight upper-case hex digits; the handles of a run are not known
// beforehand); the rest must be equal.
bool LaunchLineMatches(std::string_view wanted, std::string_view line)
{
    constexpr std::string_view marker = "<HWND>";
    size_t at = wanted.find(marker);
    if (at == std::string_view::npos) return wanted == line;
    if (line.size() < at + 8 || line.substr(0, at) != wanted.substr(0, at)) return false;
    uint32_t handle = 0;
    for (size_t i = 0; i < 8; ++i) {
        char c = line[at + i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return false;
        size_t byte = i / 2;
        handle |= static_cast<uint32_t>(digit) << (byte * 8 + (i % 2 == 0 ? 4 : 0));
    }
    // A window handle: slot above 0, positive as a signed 32-bit value.
    if (handle >> 16 == 0 || handle > 0x7FFFFFFFu) return false;
    return LaunchLineMatches(wanted.substr(at + marker.size()), line.substr(at + 8));
}

void CheckLaunches(const CaseDefinition& definition, const fs::path& launchLog, Failures& failures)
{
    std::vector<std::string> lines = Lines(ReadAll(launchLog));
    for (const auto& line : definition.launchedLines)
        if (std::string wanted = WithRunFolder(line, launchLog.parent_path());
            std::none_of(lines.begin(), lines.end(),
                         [&](const std::string& got) { return LaunchLineMatches(wanted, got); }))
            failures.push_back("launch log lacks: " + wanted + "\n  it holds:\n" + Joined(lines));
    for (const auto& text : definition.unlaunchedTexts)
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) failures.push_back("launch log holds: " + line);
}

void CheckFiles(const fs::path& expected, const fs::path& actual, Failures& failures,
                const std::string& skipped)
{
    auto wanted = ExpectedFiles(expected);
    std::map<std::string, fs::path> present;
    if (fs::is_directory(actual))
        for (const auto& entry : fs::recursive_directory_iterator(actual))
            // The runner places the Qt host's module beside every program.
            if (entry.is_regular_file() && entry.path().filename() != skipped &&
                entry.path().filename() != "ledgora-qt.so")
                present.emplace(fs::relative(entry.path(), actual).string(), entry.path());

    for (const auto& [name, expectation] : wanted) {
        auto found = present.find(name);
        if (found == present.end()) {
            failures.push_back("missing file " + name);
            continue;
        }
        std::string want = ExpectedFileBytes(expectation.file, name);
        std::string got = ReadAll(found->second);
        if (expectation.compare == Compare::Head && got.size() > want.size()) got.resize(want.size());
        if (expectation.compare == Compare::Tail && got.size() > want.size())
            got.erase(0, got.size() - want.size());
        if (got != want) failures.push_back("file " + name + " differs: " + Difference(want, got));
    }
    for (const auto& entry : present)
        if (wanted.count(entry.first) == 0) failures.push_back("unexpected file " + entry.first);
}

void CheckWellFormed(const fs::path& folder, const fs::path& work, Failures& failures)
{
    if (!fs::is_directory(folder)) return;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        std::string name = entry.path().filename().string();
        // xmllint's Shift_JIS decoder lacks the CP932 extension rows the
        // files rightly hold, so it reads a UTF-8 copy; a byte that CP932
        // has no character for already fails here.
        std::optional<std::string> text = layer::Cp932ToUtf8(ReadAll(entry.path()));
        if (!text) {
            failures.push_back("not well-formed: " + name + ": bytes that are no CP932 text");
            continue;
        }
        size_t declared = text->find(kShiftJisDeclared);
        if (declared != std::string::npos && declared < text->find('\n'))
            text->replace(declared, std::strlen(kShiftJisDeclared), "encoding=\"UTF-8\"");
        fs::path copy = work / "well-formed.xml";
        std::ofstream(copy, std::ios::binary) << *text;
        RunResult lint = RunProgram({"/usr/bin/xmllint", "--noout", copy.string()}, {}, work, 60);
        fs::remove(copy);
        if (lint.exitStatus != 0)
            failures.push_back("not well-formed: " + name + ": " + lint.description + "\n" + lint.errors);
    }
}

}  // namespace e2e
