// Which screen library supplies which window and command class. The
// letter of a code names the library (F ledgerarchive, I ledgergenesis, B
// ledgerbooks, M ledgersteward, S ledgertally, C ledgerclose, X ledgerlevy,
// T ledgerbench) except where a row says otherwise; groups 2 to 9 have
// libraries of their own. The classes of codes E, W, H, Q and D are the
// program's own and have no row.
#include <screens/screen_classes.h>

namespace screens {
namespace {

// Besides the F codes, ledgerarchive supplies the command classes of I020, I210, T030, T040 and
// A040, whose windows come from other libraries; StubClass compares these names by text with each
// library's own name, so renaming one here makes that library's Wnd and Proc answer null.
constexpr const char* kArchive = "ledgerarchive";
constexpr const char* kGenesis = "ledgergenesis";
// Besides the S codes, ledgertally supplies the command of X030 while its window stays with
// ledgerlevy.
constexpr const char* kTally = "ledgertally";
// Also holds OldB210 and OldB230; codes match whole, so these are classes apart from B210 and
// B230.
constexpr const char* kBooks = "ledgerbooks";
// X060 and X070 give ledgerlevy only command classes, and X030's command lives in ledgertally.
constexpr const char* kLevy = "ledgerlevy";
// Only the M0xx and M5xx codes; the M3xx codes belong to stewardtwo and the M4xx codes to
// stewardthree, so the letter alone does not pick the library.
constexpr const char* kSteward = "ledgersteward";
// T030 and T040 take their commands from ledgerarchive and T230 from insightfour.
constexpr const char* kBench = "ledgerbench";
// The group-1 C codes; C030, C080, C100 and C110 belong to closeone and C090 to closeeight, and
// C130 and C220 have commands only.
constexpr const char* kClose = "ledgerclose";
// Only A070 and A180.
constexpr const char* kInsightOne = "insightone";
// Every other A code, except that A040's command comes from ledgerarchive; it also supplies T230's
// command.
constexpr const char* kInsightFour = "insightfour";
constexpr const char* kCloseOne = "closeone";
// Only C090.
constexpr const char* kCloseEight = "closeeight";
// M310 to M353, both classes of each.
constexpr const char* kStewardTwo = "stewardtwo";
// M424 has a window but no command, so Proc("M424") answers null in every library.
constexpr const char* kStewardThree = "stewardthree";

// A null column means no library has that class: Wnd of F130, F140, F160, F170, F190, F200, F230,
// B200, C130, C220, X060 and X070 answers null everywhere, as does any code without a row. Each
// code should appear once, since FindScreenClass stops at the first match and a later row with the
// same code would never be read.
constexpr ScreenClassRow kRows[] = {
    // ledgerarchive; kind-2 codes have no window class.
    {"F010", kArchive, kArchive},
    {"F020", kArchive, kArchive},
    {"F030", kArchive, kArchive},
    {"F040", kArchive, kArchive},
    {"F050", kArchive, kArchive},
    {"F060", kArchive, kArchive},
    {"F070", kArchive, kArchive},
    {"F080", kArchive, kArchive},
    {"F090", kArchive, kArchive},
    {"F100", kArchive, kArchive},
    {"F110", kArchive, kArchive},
    {"F120", kArchive, kArchive},
    {"F130", nullptr, kArchive},
    {"F140", nullptr, kArchive},
    {"F150", kArchive, kArchive},
    {"F160", nullptr, kArchive},
    {"F170", nullptr, kArchive},
    {"F180", kArchive, kArchive},
    {"F190", nullptr, kArchive},
    {"F200", nullptr, kArchive},
    {"F210", kArchive, kArchive},
    {"F220", kArchive, kArchive},
    {"F230", nullptr, kArchive},
    {"F240", kArchive, kArchive},
    {"F250", kArchive, kArchive},
    {"F260", kArchive, kArchive},
    {"F270", kArchive, kArchive},
    // ledgergenesis; two commands come from ledgerarchive.
    {"I010", kGenesis, kGenesis},
    {"I020", kGenesis, kArchive},
    {"I030", kGenesis, kGenesis},
    {"I040", kGenesis, kGenesis},
    {"I050", kGenesis, kGenesis},
    {"I090", kGenesis, kGenesis},
    {"I100", kGenesis, kGenesis},
    {"I130", kGenesis, kGenesis},
    {"I140", kGenesis, kGenesis},
    {"I150", kGenesis, kGenesis},
    {"I160", kGenesis, kGenesis},
    {"I170", kGenesis, kGenesis},
    {"I180", kGenesis, kGenesis},
    {"I190", kGenesis, kGenesis},
    {"I200", kGenesis, kGenesis},
    {"I210", kGenesis, kArchive},
    {"I220", kGenesis, kGenesis},
    // ledgerbooks.
    {"B010", kBooks, kBooks},
    {"B080", kBooks, kBooks},
    {"B090", kBooks, kBooks},
    {"B100", kBooks, kBooks},
    {"B110", kBooks, kBooks},
    {"B120", kBooks, kBooks},
    {"B130", kBooks, kBooks},
    {"B140", kBooks, kBooks},
    {"B150", kBooks, kBooks},
    {"B160", kBooks, kBooks},
    {"B170", kBooks, kBooks},
    {"B180", kBooks, kBooks},
    {"B190", kBooks, kBooks},
    {"B200", nullptr, kBooks},
    {"B210", kBooks, kBooks},
    {"B220", kBooks, kBooks},
    {"B230", kBooks, kBooks},
    {"B240", kBooks, kBooks},
    {"B250", kBooks, kBooks},
    {"B260", kBooks, kBooks},
    {"B270", kBooks, kBooks},
    {"B280", kBooks, kBooks},
    {"B290", kBooks, kBooks},
    {"OldB210", kBooks, kBooks},
    {"OldB230", kBooks, kBooks},
    // ledgersteward (group 1).
    {"M040", kSteward, kSteward},
    {"M060", kSteward, kSteward},
    {"M070", kSteward, kSteward},
    {"M080", kSteward, kSteward},
    {"M090", kSteward, kSteward},
    {"M510", kSteward, kSteward},
    {"M520", kSteward, kSteward},
    {"M530", kSteward, kSteward},
    {"M540", kSteward, kSteward},
    // ledgertally.
    {"S010", kTally, kTally},
    {"S020", kTally, kTally},
    {"S030", kTally, kTally},
    {"S040", kTally, kTally},
    {"S050", kTally, kTally},
    {"S060", kTally, kTally},
    {"S070", kTally, kTally},
    {"S080", kTally, kTally},
    {"S090", kTally, kTally},
    {"S100", kTally, kTally},
    {"S110", kTally, kTally},
    // ledgerclose (group 1).
    {"C010", kClose, kClose},
    {"C020", kClose, kClose},
    {"C040", kClose, kClose},
    {"C050", kClose, kClose},
    {"C120", kClose, kClose},
    {"C130", nullptr, kClose},
    {"C140", kClose, kClose},
    {"C150", kClose, kClose},
    {"C160", kClose, kClose},
    {"C170", kClose, kClose},
    {"C180", kClose, kClose},
    {"C190", kClose, kClose},
    {"C200", kClose, kClose},
    {"C210", kClose, kClose},
    {"C220", nullptr, kClose},
    {"C230", kClose, kClose},
    {"C240", kClose, kClose},
    {"C250", kClose, kClose},
    // ledgerlevy; the return's command comes from ledgertally.
    {"X010", kLevy, kLevy},
    {"X020", kLevy, kLevy},
    {"X030", kLevy, kTally},
    {"X040", kLevy, kLevy},
    {"X050", kLevy, kLevy},
    {"X060", nullptr, kLevy},
    {"X070", nullptr, kLevy},
    {"X080", kLevy, kLevy},
    {"X090", kLevy, kLevy},
    // ledgerbench; two commands from ledgerarchive, one from insightfour.
    {"T020", kBench, kBench},
    {"T030", kBench, kArchive},
    {"T040", kBench, kArchive},
    {"T050", kBench, kBench},
    {"T070", kBench, kBench},
    {"T080", kBench, kBench},
    {"T100", kBench, kBench},
    {"T110", kBench, kBench},
    {"T120", kBench, kBench},
    {"T130", kBench, kBench},
    {"T140", kBench, kBench},
    {"T150", kBench, kBench},
    {"T160", kBench, kBench},
    {"T170", kBench, kBench},
    {"T180", kBench, kBench},
    {"T190", kBench, kBench},
    {"T200", kBench, kBench},
    {"T210", kBench, kBench},
    {"T220", kBench, kBench},
    {"T230", kBench, kInsightFour},
    // Groups 2 to 9.
    {"C030", kCloseOne, kCloseOne},
    {"C080", kCloseOne, kCloseOne},
    {"C100", kCloseOne, kCloseOne},
    {"C110", kCloseOne, kCloseOne},
    {"A070", kInsightOne, kInsightOne},
    {"A180", kInsightOne, kInsightOne},
    {"M310", kStewardTwo, kStewardTwo},
    {"M311", kStewardTwo, kStewardTwo},
    {"M320", kStewardTwo, kStewardTwo},
    {"M330", kStewardTwo, kStewardTwo},
    {"M340", kStewardTwo, kStewardTwo},
    {"M350", kStewardTwo, kStewardTwo},
    {"M351", kStewardTwo, kStewardTwo},
    {"M352", kStewardTwo, kStewardTwo},
    {"M353", kStewardTwo, kStewardTwo},
    {"M410", kStewardThree, kStewardThree},
    {"M420", kStewardThree, kStewardThree},
    {"M424", kStewardThree, nullptr},
    {"M430", kStewardThree, kStewardThree},
    {"M440", kStewardThree, kStewardThree},
    {"M450", kStewardThree, kStewardThree},
    {"M460", kStewardThree, kStewardThree},
    {"A010", kInsightFour, kInsightFour},
    {"A011", kInsightFour, kInsightFour},
    {"A020", kInsightFour, kInsightFour},
    {"A030", kInsightFour, kInsightFour},
    {"A040", kInsightFour, kArchive},
    {"A050", kInsightFour, kInsightFour},
    {"A060", kInsightFour, kInsightFour},
    {"A090", kInsightFour, kInsightFour},
    {"A150", kInsightFour, kInsightFour},
    {"A190", kInsightFour, kInsightFour},
    {"A200", kInsightFour, kInsightFour},
    {"A210", kInsightFour, kInsightFour},
    {"A220", kInsightFour, kInsightFour},
    {"A230", kInsightFour, kInsightFour},
    {"A240", kInsightFour, kInsightFour},
    {"A250", kInsightFour, kInsightFour},
    {"C090", kCloseEight, kCloseEight},
};

}  // namespace

// The whole static array, valid for the program's life, for callers that walk every row rather
// than look up one code.
std::span<const ScreenClassRow> ScreenClassTable()
{
    return {kRows, std::size(kRows)};
}

// A linear scan comparing text, exact and case-sensitive: "b120", "B12" or "B120 " find nothing,
// and an empty code finds nothing since no row is empty. It runs on every StubClass call.
const ScreenClassRow* FindScreenClass(std::string_view code)
{
    for (const ScreenClassRow& row : kRows)
        if (code == row.code) return &row;
    // Null both for an unknown code and for a code whose classes are the program's own, such as
    // those starting with E or W.
    return nullptr;
}

}  // namespace screens
