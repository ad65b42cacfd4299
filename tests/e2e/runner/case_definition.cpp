// Reading case.txt and expect.txt.
#include "case_definition.h"

#include <algorithm>

#include <signal.h>

#include <fstream>
#include <stdexcept>

namespace e2e {

namespace {

// One meaningful line of a case file. The number counts every physical line, skipped blank and
// comment lines included, so an error points at the line an editor shows.
struct Line {
    int number;
    std::string keyword;
    std::string rest;  // the text behind the keyword and one blank
};

// Splits each line at its first blank only, so "seen a b" gives keyword "seen" and rest "a b" with
// the inner blank kept. A line with no blank is all keyword with an empty rest, as
// "second-clears-selection" needs. A missing file gives no lines unless `required` is set.
std::vector<Line> ReadLines(const std::filesystem::path& file, bool required)
{
    std::ifstream in(file);
    if (!in) {
        if (required) throw std::runtime_error(file.string() + ": cannot be read");
        return {};
    }
    std::vector<Line> lines;
    std::string text;
    // The counter advances on every read line, including the empty and '#' lines that are skipped.
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty() || text[0] == '#') continue;
        size_t blank = text.find(' ');
        lines.push_back(
            {number, text.substr(0, blank), blank == std::string::npos ? "" : text.substr(blank + 1)});
    }
    return lines;
}

// The message has the form "FILE:NUMBER: why", e.g. ".../case.txt:7: unknown keyword foo". Being
// noreturn lets the readers below end on this call without a return.
[[noreturn]] void Refuse(const std::filesystem::path& file, const Line& line, const std::string& why)
{
    throw std::runtime_error(file.string() + ":" + std::to_string(line.number) + ": " + why);
}

// Only these exact lower-case words are accepted, so "Sample" is refused.
Provided ReadProvided(const std::filesystem::path& file, const Line& line, const std::string& word)
{
    if (word == "sample") return Provided::Sample;
    if (word == "none") return Provided::None;
    if (word == "case") return Provided::Case;
    Refuse(file, line, "expected sample, none or case");
}

// "beside NAME sample|none|case": NAME is a file name of the program's
// folder, never a path.
Placement ReadBeside(const std::filesystem::path& file, const Line& line)
{
    std::vector<std::string> words = SplitWords(line.rest);
    // Exactly two words. SplitWords lets a quoted name hold blanks, as in: beside "My File.txt"
    // case.
    if (words.size() != 2) Refuse(file, line, "expected NAME sample|none|case");
    // The name may hold * and ? because it is later matched as a pattern. A slash, "." or ".." is
    // refused, so the name cannot reach outside the program's folder.
    if (words[0].empty() || words[0].find('/') != std::string::npos || words[0] == "." || words[0] == "..")
        Refuse(file, line, "expected a file name, not a path");
    // The line number travels with the placement, so a pattern that later matches nothing is
    // reported against this case.txt line.
    return {words[0], ReadProvided(file, line, words[1]), line.number};
}

// `<TAB>` in a launch-log expectation stands for the tab between fields.
std::string WithTabs(std::string text)
{
    // Searching on from at + 1 works because the inserted tab is one byte long: "a<TAB>b<TAB>c"
    // becomes "a\tb\tc".
    for (size_t at = text.find("<TAB>"); at != std::string::npos; at = text.find("<TAB>", at + 1))
        text.replace(at, 5, "\t");
    return text;
}

// A wrong word count, a word that is not a number, or an out-of-range value all end in the same
// refusal.
GeneratedBooks ReadGenerated(const std::filesystem::path& file, const Line& line)
{
    std::vector<std::string> words = SplitWords(line.rest);
    GeneratedBooks books;
    try {
        // The exception's text is never shown; the throw only routes a wrong count into the shared
        // catch.
        if (words.size() != 3) throw std::invalid_argument("count");
        books.lines = std::stoll(words[0]);
        books.accounts = std::stoll(words[1]);
        books.seed = std::stoull(words[2]);
    } catch (const std::exception&) {
        Refuse(file, line, "expected LINES ACCOUNTS SEED");
    }
    return books;
}

// "TERM seen TEXT" or "TERM file-in D:\FOLDER": the signal and what sets
// it off.
void ReadSignal(const std::filesystem::path& file, const Line& line, CaseDefinition& definition)
{
    // A name that matches none of these four leaves signal at 0, and the check below refuses it.
    static const std::pair<const char*, int> kNames[] = {
        {"TERM", SIGTERM}, {"INT", SIGINT}, {"HUP", SIGHUP}, {"KILL", SIGKILL}};
    // blank ends the name and second ends the trigger. For "TERM seen Saved", blank is 4 and
    // second is 9, giving name "TERM", trigger "seen" and text "Saved".
    size_t blank = line.rest.find(' ');
    size_t second = blank == std::string::npos ? blank : line.rest.find(' ', blank + 1);
    std::string name = line.rest.substr(0, blank);
    for (const auto& [known, number] : kNames)
        if (name == known) definition.signal = number;
    std::string trigger = second == std::string::npos ? "" : line.rest.substr(blank + 1, second - blank - 1);
    std::string what = second == std::string::npos ? "" : line.rest.substr(second + 1);
    // Refused when the name is unknown, the text after the trigger is empty, or the trigger is
    // neither word.
    if (definition.signal == 0 || what.empty() || (trigger != "seen" && trigger != "file-in"))
        Refuse(file, line, "expected TERM, INT, HUP or KILL, then seen TEXT or file-in D:\\FOLDER");
    (trigger == "seen" ? definition.signalSeen : definition.signalFileIn) = what;
}

// "seen TEXT" or "after": when the second start comes.
void ReadSecond(const std::filesystem::path& file, const Line& line, CaseDefinition& definition)
{
    // "after" must stand alone. "seen " needs at least one character after it, so a bare "seen "
    // (size 5) is refused.
    if (line.rest == "after") {
        definition.secondStart = SecondStart::After;
    } else if (line.rest.starts_with("seen ") && line.rest.size() > 5) {
        definition.secondStart = SecondStart::Seen;
        definition.secondSeen = line.rest.substr(5);
    } else {
        Refuse(file, line, "expected seen TEXT or after");
    }
}

// A path inside the run's folder, as `remove`, `damage` and `lock` name one.
std::string ReadRunPath(const std::filesystem::path& file, const Line& line, const std::string& path)
{
    // Refuses an empty path, any ".." anywhere in it (even inside a name such as "a..b"), and a
    // leading '/'. The path comes back unchanged and is later joined to the run's root.
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/')
        Refuse(file, line, "expected a path inside the run's folder");
    return path;
}

// "PATH empty|half|noise|folder" or "PATH table NAME".
DamagedFile ReadDamage(const std::filesystem::path& file, const Line& line)
{
    // The four one-word kinds; Table is handled apart because it needs a third word, the table's
    // name.
    static const std::pair<const char*, Damage> kKinds[] = {{"empty", Damage::Empty},
                                                            {"half", Damage::Half},
                                                            {"noise", Damage::Noise},
                                                            {"folder", Damage::Folder}};
    std::vector<std::string> words = SplitWords(line.rest);
    // A two-word line with an unknown kind falls through to the refusal at the end.
    if (words.size() == 2)
        for (const auto& [name, damage] : kKinds)
            if (words[1] == name) return {ReadRunPath(file, line, words[0]), damage, {}};
    if (words.size() == 3 && words[1] == "table")
        return {ReadRunPath(file, line, words[0]), Damage::Table, words[2]};
    Refuse(file, line, "expected PATH empty|half|noise|folder or PATH table NAME");
}

// `used` must reach the end, so "64k" is refused, and so is zero or a negative size. When stoll
// throws on a non-number or an overflow, the code reaches the same refusal. "4096" gives 4096.
int64_t ReadDriveSize(const std::filesystem::path& file, const Line& line)
{
    try {
        size_t used = 0;
        int64_t kib = std::stoll(line.rest, &used);
        if (used == line.rest.size() && kib > 0) return kib;
    } catch (const std::exception&) {
    }
    Refuse(file, line, "expected a size in KiB");
}

// The main program is installed with its support files and print database
// beside it, not with a filing program's files.
void PlaceMainProgramFiles(CaseDefinition& definition)
{
    std::erase_if(definition.beside, [](const Placement& placement) { return placement.line == 0; });
    definition.beside.insert(definition.beside.begin(), {"TmpPrnDB.mdb", Provided::Sample, 0});
    // Makes PlaceProgram copy the build's support folder beside the main program.
    definition.supportFolder = true;
}

}  // namespace

// Runs of blanks give no empty words. A word that starts with a quote runs to the closing quote,
// and a doubled quote inside gives one quote: a "b c" "x""y" yields a, b c and x"y. A bare ""
// gives an empty word, an unclosed quote takes the rest of the line, and "a"b splits into a and b.
std::vector<std::string> SplitWords(const std::string& line)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        std::string word;
        if (line[at] == '"') {
            for (++at; at < line.size(); ++at) {
                if (line[at] == '"') {
                    // A quote followed by another quote is a literal quote; skipping the second
                    // one keeps it from closing the word.
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        word += '"';
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                word += line[at];
            }
        } else {
            while (at < line.size() && line[at] != ' ') word += line[at++];
        }
        words.push_back(word);
    }
    return words;
}

// Reads all of case.txt, then checks the rules that span lines, then reads expect.txt. A repeated
// single-valued keyword (program, data, drive-kib, ...) keeps its last value; list keywords
// append.
CaseDefinition ReadCase(const std::filesystem::path& folder)
{
    CaseDefinition definition;
    definition.folder = folder;
    // Replaced when case.txt has a "data" line.
    definition.description = folder / "data.txt";
    // As an installed filing program leaves them.
    definition.beside = {{"KerumiDef.ini", Provided::Sample, 0}, {"SUPPORT.INF", Provided::Sample, 0}};
    auto caseFile = folder / "case.txt";
    for (const Line& line : ReadLines(caseFile, true)) {
        if (line.keyword == "program") {
            definition.program = line.rest;
        } else if (line.keyword == "data") {
            definition.description = folder / line.rest;
        } else if (line.keyword == "peer") {
            // A "peer" line with no options still engages the optional, with an empty list.
            definition.peerOptions = SplitWords(line.rest);
        } else if (line.keyword == "kerumidef") {
            // Appended after the defaults, so "kerumidef none" later removes the build's copy
            // placed by the default entry.
            definition.beside.push_back(
                {"KerumiDef.ini", ReadProvided(caseFile, line, line.rest), line.number});
        } else if (line.keyword == "support") {
            definition.beside.push_back(
                {"SUPPORT.INF", ReadProvided(caseFile, line, line.rest), line.number});
        } else if (line.keyword == "beside") {
            definition.beside.push_back(ReadBeside(caseFile, line));
        } else if (line.keyword == "readonly") {
            definition.readOnlyFolders.push_back(line.rest);
        } else if (line.keyword == "remove") {
            definition.removed.push_back(ReadRunPath(caseFile, line, line.rest));
        } else if (line.keyword == "damage") {
            definition.damaged.push_back(ReadDamage(caseFile, line));
        } else if (line.keyword == "lock") {
            definition.lockedStores.push_back(ReadRunPath(caseFile, line, line.rest));
        } else if (line.keyword == "drive-kib") {
            definition.driveKib = ReadDriveSize(caseFile, line);
        } else if (line.keyword == "session") {
            // An empty session line is refused so the optional never holds an empty user.
            if (line.rest.empty()) Refuse(caseFile, line, "expected a user of the description");
            definition.sessionUser = line.rest;
        } else if (line.keyword == "generate") {
            definition.generated = ReadGenerated(caseFile, line);
        } else if (line.keyword == "signal") {
            ReadSignal(caseFile, line, definition);
        } else if (line.keyword == "second") {
            ReadSecond(caseFile, line, definition);
        } else if (line.keyword == "second-program") {
            definition.secondProgram = line.rest;
        } else if (line.keyword == "second-peer") {
            definition.secondPeerOptions = SplitWords(line.rest);
        } else if (line.keyword == "second-clears-selection") {
            definition.secondClearsSelection = true;
        } else if (line.keyword == "probe") {
            // Same form as the "seen" branch of ReadSecond: a non-empty text after "seen ".
            if (!line.rest.starts_with("seen ") || line.rest.size() <= 5)
                Refuse(caseFile, line, "expected seen TEXT");
            definition.probeSeen = line.rest.substr(5);
        } else if (line.keyword == "hold-mapping") {
            // The separator needs blanks on both sides and is found at its first occurrence.
            // "books seen Opened" gives mapping "books" and text "Opened". A match at 0 would mean
            // an empty name, and seen + 6 at or past the end would mean no text.
            size_t seen = line.rest.find(" seen ");
            if (seen == 0 || seen == std::string::npos || seen + 6 >= line.rest.size())
                Refuse(caseFile, line, "expected NAME seen TEXT");
            definition.holdMapping = line.rest.substr(0, seen);
            definition.holdSeen = line.rest.substr(seen + 6);
        } else if (line.keyword == "release-mapping") {
            if (!line.rest.starts_with("seen ") || line.rest.size() <= 5)
                Refuse(caseFile, line, "expected seen TEXT");
            definition.releaseSeen = line.rest.substr(5);
        } else if (line.keyword == "registry") {
            // Exactly two tabs after <TAB> expansion, so VALUE cannot hold a tab; WriteRegistry
            // splits on these two.
            std::string value = WithTabs(line.rest);
            if (std::count(value.begin(), value.end(), '\t') != 2)
                Refuse(caseFile, line, "expected KEY<TAB>NAME<TAB>VALUE");
            definition.registryValues.push_back(value);
        } else if (line.keyword == "start-in") {
            definition.startIn = ReadRunPath(caseFile, line, line.rest);
        } else if (line.keyword == "relative") {
            // Names from several "relative" lines accumulate.
            std::vector<std::string> names = SplitWords(line.rest);
            if (names.empty()) Refuse(caseFile, line, "expected the names of variables");
            definition.relativeVariables.insert(definition.relativeVariables.end(), names.begin(),
                                                names.end());
        } else if (line.keyword == "env") {
            // Requires at least one '='; Environment takes the text up to the first '=' as the
            // variable's name.
            if (line.rest.find('=') == std::string::npos) Refuse(caseFile, line, "expected NAME=VALUE");
            // No case starts a real viewer or browser.
            if (line.rest.starts_with("LEDGORA_LAUNCH_LOG="))
                Refuse(caseFile, line, "the runner always sets LEDGORA_LAUNCH_LOG");
            definition.environment.push_back(line.rest);
        } else {
            Refuse(caseFile, line, "unknown keyword " + line.keyword);
        }
    }
    // These checks run after the whole file, so the order of lines in case.txt does not matter to
    // them.
    if (definition.program.empty()) throw std::runtime_error(caseFile.string() + ": no program named");
    // The program-file defaults are swapped only when the program line names the main program.
    if (definition.program == "ledgora") PlaceMainProgramFiles(definition);
    if (!definition.secondProgram.empty() && definition.secondStart == SecondStart::None)
        throw std::runtime_error(caseFile.string() + ": second-program without a second start");

    auto expectFile = folder / "expect.txt";
    for (const Line& line : ReadLines(expectFile, true)) {
        if (line.keyword == "exit") {
            // The status is the leading integer of the rest, e.g. "exit 2". Without an exit line
            // the expected status stays 0.
            definition.exitStatus = std::stoi(line.rest);
        } else if (line.keyword == "peer") {
            // The optional is engaged at the first peer line, so it stays empty when expect.txt
            // has none.
            if (!definition.peerLines) definition.peerLines.emplace();
            definition.peerLines->push_back(line.rest);
        } else if (line.keyword == "seen") {
            definition.seenLines.push_back(line.rest);
        } else if (line.keyword == "absent") {
            definition.absentTexts.push_back(line.rest);
        } else if (line.keyword == "launched") {
            // Launch-log lines and texts get the same <TAB> expansion as registry values.
            definition.launchedLines.push_back(WithTabs(line.rest));
        } else if (line.keyword == "not-launched") {
            definition.unlaunchedTexts.push_back(WithTabs(line.rest));
        } else if (line.keyword == "log") {
            definition.logTexts.push_back(line.rest);
        } else if (line.keyword == "selection") {
            // "u1 none" stores ("u1", "none"). "u1 A B" stores ("u1", "A B"), the two words joined
            // by one blank.
            std::vector<std::string> words = SplitWords(line.rest);
            if (words.size() == 2 && words[1] == "none")
                definition.selections.emplace_back(words[0], "none");
            else if (words.size() == 3)
                definition.selections.emplace_back(words[0], words[1] + " " + words[2]);
            else
                Refuse(expectFile, line, "expected USER FIRST SECOND or USER none");
        } else if (line.keyword == "stderr") {
            if (line.rest.empty()) Refuse(expectFile, line, "expected a text");
            definition.errorTexts.push_back(line.rest);
        } else if (line.keyword == "probe-gone") {
            definition.probeGone.push_back(ReadRunPath(expectFile, line, line.rest));
        } else if (line.keyword == "gone") {
            definition.gone.push_back(ReadRunPath(expectFile, line, line.rest));
        } else if (line.keyword == "probe-mapping") {
            // One or two words; the optional text is usually quoted so it can hold blanks.
            std::vector<std::string> words = SplitWords(line.rest);
            if (words.empty() || words.size() > 2) Refuse(expectFile, line, "expected NAME [\"TEXT\"]");
            definition.probeMappings.emplace_back(
                words[0], words.size() == 2 ? std::optional<std::string>(words[1]) : std::nullopt);
        } else if (line.keyword == "probe-no-mapping") {
            definition.probeNoMappings.push_back(line.rest);
        } else if (line.keyword == "second-peer") {
            // Engaged at the first second-peer line, like peerLines.
            if (!definition.secondPeerLines) definition.secondPeerLines.emplace();
            definition.secondPeerLines->push_back(line.rest);
        } else if (line.keyword == "second-exit") {
            definition.secondExitStatus = std::stoi(line.rest);
        } else if (line.keyword == "second-seen") {
            definition.secondSeenLines.push_back(line.rest);
        } else if (line.keyword == "second-absent") {
            definition.secondAbsentTexts.push_back(line.rest);
        } else {
            // Any keyword not listed above ends the reading with the file and line named.
            Refuse(expectFile, line, "unknown keyword " + line.keyword);
        }
    }
    return definition;
}

}  // namespace e2e
