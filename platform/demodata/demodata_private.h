// What the description parser's files share: the tokens of a line, value
// conversions that name the line when they fail, and record field notation.
#pragma once

#include <demodata/description.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace demodata::detail {

// A word, a quoted text, or key=value (the value possibly quoted).
struct Token {
    std::string key;
    std::string value;
    bool quoted = false;
    bool hasKey() const { return !key.empty(); }
};

struct Line {
    int number = 0;
    std::vector<Token> tokens;
};

// Splits the text into non-empty lines of tokens; "#" outside quotes starts a
// comment. Quoted texts know \" \\ \n \r \t.
std::vector<Line> Tokenize(std::string_view text);

[[noreturn]] void Fail(int line, const std::string& message);

int64_t ParseInteger(int line, const std::string& text);
// Yen with up to four decimals ("1,234.5") in 1/10000 units.
int64_t ParseAmount(int line, const std::string& text);
// "2024-04-01" or "20240401" -> 20240401.
int64_t ParseDate(int line, const std::string& text);
// "1110" -> 11100000, "1110.1" -> 11100001.
int64_t ParseCode(int line, const std::string& text);
// UTF-8 -> Shift_JIS; fails when a character has no Shift_JIS form or the
// result is longer than maxBytes.
std::string ToSjis(int line, const std::string& text, size_t maxBytes);
std::string ParseHexBytes(int line, const std::string& text, size_t size);

// Writes the low `bytes` bytes of `value` little-endian at `offset` (zeros
// beyond the eighth byte); the caller has checked that they fit.
void PutLittleEndian(std::string& record, size_t offset, int64_t value, size_t bytes);

// Applies a field such as i32@16=5, cur@368=120000, date@356=2024-04-01,
// txt@32/16="A001" or hex@0=0a0b to a record of fixed size. False when the
// token's key is not field notation.
bool ApplyField(int line, const Token& token, std::string& record);

// Options of a line: the keyed tokens, record fields and flag words beside
// the positional words and quoted texts after the keyword.
struct Options {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::vector<const Token*> fields;  // TYPE@OFFSET=VALUE
};

std::vector<const Token*> Positional(const Line& line, Options* options);
const Token& Need(const Line& line, const std::vector<const Token*>& positional, size_t index,
                  const char* what);
// Fails on positional words beyond `count`, unknown keys and unknown flags.
void NoMore(const Line& line, const std::vector<const Token*>& positional, size_t count,
            const Options& options, std::initializer_list<const char*> keys,
            std::initializer_list<const char*> flags = {});
void NoFields(const Line& line, const Options& options);
void ApplyFields(const Line& line, const Options& options, std::string& record);

// A 16-byte key of an account ('A'), department ('D') or asset ('F') derived
// from the data id, so builds of one description agree.
std::string MakeKey(const std::string& dataId, char kind, int64_t number);
// Fails unless `code` is a posting account already defined in the data set.
void CheckPostingAccount(int line, const DataSet& dataSet, int64_t code);

void AssetLine(const Line& line, DataSet& dataSet);
void AssetYearLine(const Line& line, DataSet& dataSet);
void BreakdownLine(const Line& line, DataSet& dataSet);
void AssetKindLine(const Line& line, DataSet& dataSet);
void AssetOptionLine(const Line& line, DataSet& dataSet);

// The statement rows' return type (blue return) and sum types (general,
// real-estate and farm income).
inline constexpr int64_t kBlue = 3, kGeneral = 0, kRealEstate = 1, kFarm = 2;

// Statement rows of the data set being parsed, keyed (return type, sum type,
// statement, row), with the line that defined each (0 = the default set,
// whose rows a later definition replaces).
struct StatementRows {
    using Key = std::array<int64_t, 4>;
    std::map<Key, int> lineOf;
};
void StatementDefaultsLine(const Line& line, DataSet& dataSet, StatementRows& rows);
void StatementLineDefinition(const Line& line, DataSet& dataSet, StatementRows& rows);
void StatementAccountsLine(const Line& line, DataSet& dataSet, const StatementRows& rows);
// Rows run from 1 without gaps; formulas name defined rows and do not lead
// back to their own row. Faults in rows of the default set name `dataSetLine`.
void CheckStatementLines(const DataSet& dataSet, const StatementRows& rows, int dataSetLine);
// Every line the statement export writes, in the printed forms' row order.
std::vector<store::StatementLineRow> DefaultStatementLines();
void SavedLine(const Line& line, DataSet& dataSet);

// What the parser keeps while it reads one data set: the data set, the lines
// that defined its accounts, its departments and entry numbers, summary
// members still to be checked, its statement rows, and the entry being read.
struct DataSetState {
    DataSet* dataSet = nullptr;
    int line = 0;  // the "dataset" line
    bool closingDaySet = false;
    std::map<int64_t, int> accountLines;
    std::set<int64_t> departments, entryNumbers;
    std::vector<std::pair<int64_t, int>> memberChecks;  // (member, line naming it)
    StatementRows statementRows;
    bool entryOpen = false;
    int entryLine = 0;
    int64_t nextEntry = 1, nextSerial = 1;
};

// The data set's own settings (one-value fields, id, fiscal-year, aux, raw,
// tax); false when the keyword is none of them. `all` holds every data set
// read so far, this one included.
bool SettingLine(const Line& line, const std::vector<DataSet>& all, DataSetState& state);

void AccountLine(const Line& line, DataSetState& state, bool summary);
void DepartmentLine(const Line& line, DataSetState& state);
// Fails unless `code` is 0 (none) or a department defined before.
void CheckDepartment(int line, const DataSetState& state, int64_t code);
void OpeningLine(const Line& line, DataSetState& state);

void EntryLine(const Line& line, DataSetState& state);
// A line under an entry: DEBIT-SIDE / CREDIT-SIDE ["description"].
void JournalLine(const Line& line, DataSetState& state);
// Checks the entry being read, if any (lines, totals, balance), and closes it.
void CloseEntry(DataSetState& state);

// A bank detail tied to an entry defined before it.
void BankDetailLine(const Line& line, DataSetState& state);

}  // namespace demodata::detail
