// What a case folder asks for: how the program is run (case.txt) and what
// the run must report (expect.txt). Formats: tests/e2e/README.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

enum class Provided { Sample, None, Case };

// One line about the files beside the program: the names that match
// `pattern` (a file name, `*` and `?` allowed) come from the build's bin
// folder, are left out, or come from the case folder. The lines apply in
// order, after KerumiDef.ini and SUPPORT.INF were placed from the build.
struct Placement {
    std::string pattern;
    Provided provided = Provided::Sample;
    int line = 0;  // of case.txt, for errors
};

// Books made by the generator in place of a description.
struct GeneratedBooks {
    int64_t lines = 0;
    int64_t accounts = 0;
    uint64_t seed = 0;
};

// A second start of the program in the same world: once the first's
// transcript holds a text (the first still running), or once the first ended.
enum class SecondStart { None, Seen, After };

// What is done to a file of the run's folder once the books were built: cut
// to nothing, cut to half its bytes, its bytes overwritten with noise (a
// fixed sequence), the file replaced by an empty folder, or the pages of one
// table of a SQLite store zeroed.
enum class Damage { Empty, Half, Noise, Folder, Table };

struct DamagedFile {
    std::string path;  // of the run's folder, e.g. data/mgmt.sqlite
    Damage damage = Damage::Empty;
    std::string table;  // Damage::Table: the table, e.g. selection
};

struct CaseDefinition {
    std::filesystem::path folder;
    std::string program;
    std::filesystem::path description;
    // Started by the filing-program peer with these options, else alone.
    std::optional<std::vector<std::string>> peerOptions;
    std::vector<Placement> beside;
    std::vector<std::string> readOnlyFolders;  // Windows paths on drive D:
    // NAME=VALUE; "{run}" in a value stands for the run's folder.
    std::vector<std::string> environment;
    // The program (through the peer: the peer) starts in this folder of the
    // run's folder, made for the run; empty: in the runner's own.
    std::string startIn;
    // Variables of the run's environment given relative to the folder the
    // program starts in, in place of the absolute paths they hold.
    std::vector<std::string> relativeVariables;
    // Text values in the registry of the run: "KEY\tNAME\tVALUE" (UTF-8).
    std::vector<std::string> registryValues;
    std::vector<std::string> removed;  // files of the run's folder taken away before it
    std::vector<DamagedFile> damaged;
    // Stores of the run's folder (SQLite files) that another writer holds
    // locked, an exclusive transaction open, from before the start until the
    // program has ended.
    std::vector<std::string> lockedStores;
    // Drive D: is a file system of its own of this many KiB (a disk that
    // fills up), 0 for a plain folder.
    int64_t driveKib = 0;
    std::optional<GeneratedBooks> generated;
    std::optional<std::string> sessionUser;  // replaces the description's session user
    // The program gets this signal once a transcript line holds the text,
    // or once a file stands in the folder on drive D:.
    int signal = 0;
    std::string signalSeen;
    std::string signalFileIn;
    // The main program runs with the build's support/ folder beside it.
    bool supportFolder = false;
    SecondStart secondStart = SecondStart::None;
    std::string secondSeen;
    // The second start runs another program of the bin folder (placed
    // beside the first), through the peer with these options, else alone;
    // with `secondClearsSelection` the world's management database loses
    // every user's selection just before it starts.
    std::string secondProgram;
    std::optional<std::vector<std::string>> secondPeerOptions;
    bool secondClearsSelection = false;
    // Once a transcript line holds `probeSeen` (the program still running),
    // the runner looks at the world (expectations probe-*) and leaves
    // D:\probe-done.
    std::string probeSeen;
    // Once a transcript line holds `holdSeen`, the runner holds the mapping
    // `holdMapping` as a connected component would and leaves
    // D:\mapping-held; once one holds `releaseSeen` it lets it go and leaves
    // D:\mapping-released.
    std::string holdMapping;
    std::string holdSeen;
    std::string releaseSeen;

    int exitStatus = 0;
    std::optional<std::vector<std::string>> peerLines;
    std::vector<std::string> seenLines;
    std::vector<std::string> absentTexts;
    std::vector<std::string> errorTexts;       // texts the program's standard error holds, in order
    std::vector<std::string> launchedLines;    // lines the launch log must hold
    std::vector<std::string> unlaunchedTexts;  // texts no launch-log line holds
    std::vector<std::string> logTexts;         // held by lines of the main program's log, in order
    // After the run: the user's selection in the management database
    // ("FIRST SECOND", or "none").
    std::vector<std::pair<std::string, std::string>> selections;
    std::vector<std::string> probeGone;  // paths of the run's folder that must not exist
    std::vector<std::string> gone;       // the same, after the run
    // Mappings that must exist, with the text they must hold when one is given.
    std::vector<std::pair<std::string, std::optional<std::string>>> probeMappings;
    std::vector<std::string> probeNoMappings;  // mappings that must not exist
    std::optional<std::vector<std::string>> secondPeerLines;
    int secondExitStatus = 0;
    std::vector<std::string> secondSeenLines;
    std::vector<std::string> secondAbsentTexts;
};

// Reads case.txt and expect.txt of `folder`; an error names the file and
// line.
CaseDefinition ReadCase(const std::filesystem::path& folder);

// Words of a line: blanks separate, "..." keeps blanks ("" is one quote).
std::vector<std::string> SplitWords(const std::string& line);

}  // namespace e2e
