// Lines in ledger order from the entries beside a walk of the lines.
#include "ledger_order.h"

#include <string>

namespace ledgerheart::detail {

namespace {

// The entries of the dates in ledger order, from the date index.
const char* const kEntriesFrom =
    " FROM journal_entry e INDEXED BY journal_entry_date WHERE e.date BETWEEN ?1 AND ?2 "
    "ORDER BY e.date, e.entry_no";
// The lines of the scope in entry and line order from the entry ?1 on.
const char* const kLinesFrom =
    " FROM journal_line l INDEXED BY journal_line_entry WHERE l.entry_no >= ?1 AND (";
const char* const kLinesOrder = ") ORDER BY l.entry_no, l.line_no";
// The join, from after an entry: ?1 its date, the parameter after the
// condition's its number.
const char* const kJoinFrom =
    " FROM journal_entry e INDEXED BY journal_entry_date CROSS JOIN journal_line l ON l.entry_no = "
    "e.entry_no "
    "WHERE e.date BETWEEN ?1 AND ?2 AND (e.date > ?1 OR e.entry_no > ?";
const char* const kJoinOrder = ") ORDER BY e.date, e.entry_no, l.line_no";

// Lines between two entries that are skipped over before they are searched
// past instead.
constexpr int kMostSkipped = 2;
// Every so many entries the searches are counted: past one in eight the
// join is cheaper.
constexpr int64_t kLookEvery = 1024;
constexpr int64_t kMostSearchesPerLook = kLookEvery / 8;

std::vector<int64_t> ScopeValues(const LedgerScope& scope)
{
    std::vector<int64_t> values = {scope.firstDate, scope.lastDate};
    values.insert(values.end(), scope.conditionValues.begin(), scope.conditionValues.end());
    return values;
}

}  // namespace

LinesInLedgerOrder::LinesInLedgerOrder(Connection& store, const LedgerScope& scope)
    : store_(store),
      scope_(scope),
      entries_(store, std::string("SELECT e.entry_no, ") + kEntryColumns + kEntriesFrom),
      lines_(store, std::string("SELECT ") + kLineOwnColumns + kLinesFrom + scope.conditionSql + kLinesOrder),
      lineValues_(ScopeValues(scope))
{
    entries_.BindIntegers(lineValues_);
}

bool LinesInLedgerOrder::Next(LineRow* line, LineSides* sides)
{
    if (joined_) {
        if (!joined_->Step()) return false;
        ReadLine(*joined_, line, sides);
        return true;
    }
    while (!haveLine_ || lineEntry_ != entry_) {
        if (placedSinceLook_ == kLookEvery) {
            if (searchesSinceLook_ > kMostSearchesPerLook) {
                Join();
                return Next(line, sides);
            }
            placedSinceLook_ = searchesSinceLook_ = 0;
        }
        if (!entries_.Step()) return false;
        Place(entries_.Int(0));
    }
    ReadEntryItems(entries_, 1, line);
    ReadLineItems(lines_, line, sides);
    Advance();
    return true;
}

// Moves the lines to the entry's first, or past where it would be. The
// lines of the previous entry were all taken, and those of entries whose
// numbers lie between are not in the dates or come later in date order: only
// an entry numbered below the previous one needs a search back.
void LinesInLedgerOrder::Place(int64_t entry)
{
    ++placedSinceLook_;
    bool search = !placed_ || entry < entry_;
    placed_ = true;
    entry_ = entry;
    for (int skipped = 0; !search && haveLine_ && lineEntry_ < entry; ++skipped) {
        search = skipped == kMostSkipped;
        if (!search) Advance();
    }
    if (search) Search(entry);
}

void LinesInLedgerOrder::Search(int64_t entry)
{
    ++searchesSinceLook_;
    lines_.Reset();
    lineValues_[0] = entry;
    lines_.BindIntegers(lineValues_);
    Advance();
}

void LinesInLedgerOrder::Advance()
{
    haveLine_ = lines_.Step();
    if (haveLine_) lineEntry_ = lines_.Int(1);
}

// The lines of the entries after the one whose lines were read last.
void LinesInLedgerOrder::Join()
{
    std::vector<int64_t> values = ScopeValues(scope_);
    std::string after = std::to_string(values.size() + 1);
    values[0] = entries_.Int(2);
    values.push_back(entry_);
    joined_.emplace(store_, std::string("SELECT ") + kLineColumns + kJoinFrom + after + ") AND (" +
                                scope_.conditionSql + kJoinOrder);
    joined_->BindIntegers(values);
}

}  // namespace ledgerheart::detail
