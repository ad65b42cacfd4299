// The overview aggregation.
#include "cal_general_condition.h"

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <decimal/decimal.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/sum_records.h>
#include <linkframework/core_objects.h>
#include <linkframework/month_condition.h>
#include <linkframework/progress_calls.h>
#include <linkframework/sum_columns.h>
#include <mfc/stop_request.h>
#include <noticedesk/msg_mgr.h>

#include "account_lookup.h"

namespace statements::overview {

namespace {

// Names this code as the source in every error recorded through SetLastError.
constexpr char kSource[] = "aGeneralCondition";
// One slot per bucket number in kBucketRanges (0 through 20); the lowest-code array of Calculate
// has this length.
constexpr int kBuckets = 21;
// Start value of each bucket's lowest code: any real main number below it replaces it, and a
// bucket that no account falls into keeps it.
constexpr int16_t kNoCode = 9999;

// A closed range of natures, both ends included, and the bucket it maps to; several ranges may map
// to one bucket, as 14 and 20 do.
struct StBucketRange {
    uint32_t low, high;
    int bucket;
};
// The first range holding a nature decides.
constexpr StBucketRange kBucketRanges[] = {
    {0x80888000, 0x80888999, 0},  {0x80884000, 0x80884999, 1},  {0x80882000, 0x80882999, 2},
    {0x80881000, 0x80881999, 3},  {0x80880800, 0x80880899, 4},  {0x80844000, 0x80848999, 5},
    {0x80842000, 0x80842999, 6},  {0x80820000, 0x80829999, 7},  {0x80480000, 0x80489999, 8},
    {0x80440000, 0x80449999, 9},  {0x80200000, 0x80299999, 10}, {0x40888000, 0x40888999, 11},
    {0x40884000, 0x40884999, 12}, {0x40882000, 0x40882999, 13}, {0x40848000, 0x40848999, 14},
    {0x40844000, 0x40844999, 14}, {0x40480000, 0x40489999, 15}, {0x40440000, 0x40449999, 16},
    {0x40200000, 0x40299999, 17}, {0x20800000, 0x20899999, 18}, {0x20400000, 0x20499999, 19},
    {0x20200000, 0x20299999, 20}, {0x20040000, 0x20049999, 20},
};

// The derived values: the key, the nature of the rows that feed it, whether
// a row must be a summary row in use, whether it must carry the lowest code
// of its bucket, and whether the rows are summed (else the last counts).
struct StDerivedKey {
    const char* key;
    uint32_t nature;
    bool summaryInUse;
    bool lowestOfBucket;
    bool summed;
};
// The order is fixed: Derived::values uses the same index, and kSisan and kFusai point into this
// table.
constexpr StDerivedKey kDerivedKeys[] = {
    {"URIAGEDAKA", 0x40888000, true, true, true},       {"URIAGEGENKA", 0x40884000, true, true, true},
    {"URIAGESOURIEKI", 0x40880008, true, false, false}, {"EIGYOUSONEKI", 0x40880000, true, false, false},
    {"TOKUBETURIEKI", 0x40480000, true, true, true},    {"TOKUBETUSONSITU", 0x40440000, true, true, true},
    {"ZEIBIKIMAE", 0x40200080, false, false, false},    {"SIHON", 0x80200000, true, false, false},
    {"SISAN", 0x80800000, true, false, false},          {"FUSAI", 0x80400000, true, false, false},
};
constexpr int kDerivedCount = sizeof kDerivedKeys / sizeof kDerivedKeys[0];
// Indexes of SISAN and FUSAI in kDerivedKeys, counted from 0; moving an entry there must move
// these too.
constexpr int kSisan = 8;
constexpr int kFusai = 9;

// The totals less the items before them that they hold.
struct StRemainderKey {
    const char* key;
    int source;
    int16_t first, last;
};
// SOREIGAI takes the SISAN value and SONOTAFUSAI the FUSAI value, each less the items numbered
// first to last that stand before the assigned item in the item list.
constexpr StRemainderKey kRemainderKeys[] = {{"SOREIGAI", kSisan, 18, 24}, {"SONOTAFUSAI", kFusai, 26, 29}};

bool SameCodeText(const char* a, const char* b)
{
    // Always compares all 35 bytes, bytes after the terminator included, so both sides must be
    // full 35-byte buffers padded alike.
    return std::memcmp(a, b, 35) == 0;
}

// `key` as a 35-byte code text.
void KeyText(const char* key, char (&text)[35])
{
    // Zero-filling first makes the padding after the key match a code text padded with zeros;
    // strncpy with one byte less keeps the last byte zero.
    std::memset(text, 0, sizeof text);
    std::strncpy(text, key, sizeof text - 1);
}

// The raw amount goes into the int64 field unscaled, and every result is read back from that same
// field, so all amounts keep one scale through the decimal type.
CY Currency(int64_t value)
{
    CY currency;
    currency.int64 = value;
    return currency;
}

_CDecimal Units(int64_t value)
{
    return _CDecimal(Currency(value));
}

// `amount` gains `value` (loses it when `gain` is false); the decimal
// type's overflow check applies either way.
int64_t Moved(int64_t amount, const _CDecimal& value, bool gain)
{
    // Negates by subtracting from a default-constructed decimal, the same start value the sums
    // below use; Moved(500, 200, false) gives 300 and Moved(500, 200, true) gives 700.
    const _CDecimal change = gain ? value : _CDecimal::Subtract(_CDecimal(), value);
    return _CDecimal::Add(Units(amount), change).GetCurrency().int64;
}

// What a row feeds, found by its code text (all 35 bytes, as compared
// before): for each assignment of that text in list order, the items of the
// assignment's number in list order. Built once, so that a row costs one
// lookup instead of a pass over every assignment and item.
using Targets = std::unordered_map<std::string_view, std::vector<const std::vector<StGAIKMKITEM*>*>>;

class StTargetIndex {
public:
    // Groups the items by number in list order, then files a pointer to each assignment's group
    // under that assignment's code text.
    StTargetIndex(const AssignList* assignments, ItemList* items)
    {
        // Without either list the index stays empty and no row feeds any item.
        if (assignments == nullptr || items == nullptr) return;
        // The pointers kept in targets_ point at these vectors; itemsOf_ is not changed after this
        // constructor, and unordered_map keeps references to its values valid, so they stay usable
        // while the index lives.
        for (StGAIKMKITEM* item : *items) itemsOf_[item->number].push_back(item);
        for (const StGAIKMKASSIGN* assignment : *assignments) {
            const auto found = itemsOf_.find(assignment->number);
            // An assignment whose number has no item feeds nothing.
            if (found == itemsOf_.end()) continue;
            // The key views the assignment's own 35-byte array, so the assignment list must
            // outlive the index; lookups must use a 35-byte view too.
            targets_[std::string_view(assignment->codeText, sizeof assignment->codeText)].push_back(
                &found->second);
        }
    }
    const Targets& targets() const { return targets_; }

private:
    std::unordered_map<int16_t, std::vector<StGAIKMKITEM*>> itemsOf_;
    Targets targets_;
};

}  // namespace

struct ClCalGeneralCondition::Derived {
    // Indexed like kDerivedKeys; all start at 0, so a key that no row matches sets its item to 0.
    int64_t values[kDerivedCount] = {};
};

// The selection dialog calls this to keep derived-key records when it rewrites an item's accounts.
bool IsDerivedKey(const char* codeText)
{
    char text[35];
    for (const StDerivedKey& key : kDerivedKeys) {
        KeyText(key.key, text);
        if (SameCodeText(codeText, text)) return true;
    }
    for (const StRemainderKey& key : kRemainderKeys) {
        KeyText(key.key, text);
        if (SameCodeText(codeText, text)) return true;
    }
    return false;
}

// Scans kBucketRanges in table order; a nature in no range, such as one lying between two ranges,
// gives -1 and so belongs to no bucket.
int GetKmkCategoryIndex(uint32_t nature)
{
    for (const StBucketRange& range : kBucketRanges)
        if (nature >= range.low && nature <= range.high) return range.bucket;
    return -1;
}

ClCalGeneralCondition::ClCalGeneralCondition() = default;

ClCalGeneralCondition::~ClCalGeneralCondition() = default;

int32_t ClCalGeneralCondition::Calculate(int32_t taxIncluded, const StFINDINFO* condition,
                                         const StDATAINFO* dataSet)
{
    // A missing data set reads as a value-initialized one: introMonth 0, so the opening column
    // counts whenever the end index is 0 or more, and monthly items put it into month 1.
    static const StDATAINFO kNone{};
    const StDATAINFO& record = dataSet != nullptr ? *dataSet : kNone;
    StepProgress(progress, 0, 100);

    int16_t lowest[kBuckets];
    // Must run before SumRows, whose lowestOfBucket test compares each row's main number with
    // these codes.
    const int32_t walked = LowestCodes(lowest);
    // Either a fatal error or any other failure ends the run before a single item is touched.
    if (ClMsgMgr::CheckFatalErrorWithMsg(walked, -1, 0, HWND()) != 0 || walked != ledgerheart::kOk) return 0;

    // Handed to the sum walk, which decides when each step fires.
    const core::StAccountSumSteps steps{[this] { StepProgress(progress, 100, 200); },
                                        [this](uint32_t) { StepProgress(progress, 200, 300); }};
    Derived derived;
    // A failed or stopped walk leaves the items with what the rows read so far added, and the
    // derived values are never set.
    if (SumRows(taxIncluded, condition, record, lowest, derived, steps) != ledgerheart::kOk) return 0;
    StepProgress(progress, 300, 400);

    // Runs last because the remainder keys subtract items 18-24 and 26-29 as the row pass left
    // them.
    SetDerivedValues(derived);
    StepProgress(progress, 400, 500);
    return 1;
}

// Fills `lowest` with the smallest main number among the accounts of each bucket, for example 105
// for a bucket holding accounts 120 and 105; accounts in no bucket are skipped.
int32_t ClCalGeneralCondition::LowestCodes(int16_t (&lowest)[21])
{
    for (int16_t& code : lowest) code = kNoCode;
    // Without an account set the error is recorded and returned, and Calculate stops.
    if (core::AccountSet() == nullptr)
        return ClMsgMgr::SetLastError(ledgerheart::kBadArgument, kSource, __LINE__);
    const int32_t result = core::WalkAccounts([&](const StKAMOKUINFO& account) {
        const int bucket = GetKmkCategoryIndex(account.nature);
        if (bucket >= 0 && account.mainNo < lowest[bucket]) lowest[bucket] = account.mainNo;
        return true;
    });
    if (result != ledgerheart::kOk) return ClMsgMgr::SetLastError(result, kSource, __LINE__);
    return ledgerheart::kOk;
}

int32_t ClCalGeneralCondition::SumRows(int32_t taxIncluded, const StFINDINFO* condition,
                                       const StDATAINFO& dataSet, const int16_t (&lowest)[21],
                                       Derived& derived, const core::StAccountSumSteps& steps)
{
    const ChosenMonths months = ReadChosenMonths(condition);
    const int startIndex = months.startIndex;
    const int endIndex = months.endIndex;
    // A data set introduced after the end index has no brought-forward part in this period.
    const bool withOpening = dataSet.introMonth <= endIndex;
    const bool midYear = months.TakesMidYear(dataSet.midYear);
    // One past the last column of the period; the mid-year column is the
    // last one taken when the data set keeps it and the period ends with 6.
    int end = months.yearEnd ? kYearEndSlot + 1 : endIndex + 1;
    if (midYear) end = kMidYearSlot + 1;
    // For monthly items the brought-forward column lands in the introduction month, or in month 1
    // when none is set.
    const int openingMonth = dataSet.introMonth > 0 ? dataSet.introMonth : 1;

    const StTargetIndex index(assignments, items);
    const Targets& targets = index.targets();
    // Handles one account-sum row: its balance first feeds the derived values, then, for rows of
    // kind 0, the items its code text is assigned to.
    auto take = [&](const StKAMOKUSUMINFO& sums) -> int32_t {
        // A stop request ends the walk with kNotReady, which makes Calculate answer 0.
        if (layer::StopRequested()) return ledgerheart::kNotReady;
        Pulse(progress);

        const StSumColumns columns = SumColumnsOf(sums, taxIncluded);
        // Side 1 is debit-normal: the normal-side amount of a column is debit less credit; any
        // other side takes credit less debit.
        const bool debitNormal = sums.side == 1;
        auto normalAmount = [&](int column) {
            return debitNormal
                       ? _CDecimal::Subtract(Units(columns.debit[column]), Units(columns.credit[column]))
                       : _CDecimal::Subtract(Units(columns.credit[column]), Units(columns.debit[column]));
        };
        // The year-end column belongs to a period that closes the year, also
        // one that closes it with its sixth month and so takes the mid-year
        // column too; the months after the sixth never count beside it.
        auto inPeriod = [&](int column) {
            // With end index 6 and the mid-year column taken, columns 1-6 and the mid-year column
            // pass and 7-13 fail; with end index 9 and neither extra column, columns 0-9 pass.
            // There is no lower bound here, so month columns before the start index pass too.
            if (column == kMidYearSlot) return midYear;
            if (column == kYearEndSlot && months.yearEnd) return true;
            if (midYear && column > 6) return false;
            return column < end;
        };
        // B: the brought-forward part; then the period's debit and credit.
        _CDecimal opening;
        // Every column before the start index, the brought-forward column and earlier months
        // alike, folds into the opening balance; with start index 4 that is columns 0 to 3.
        if (withOpening)
            for (int column = 0; column < startIndex && column < kSumColumns; ++column)
                opening = _CDecimal::Add(opening, normalAmount(column));
        _CDecimal debit, credit;
        // Only columns from the start index on that also pass inPeriod add to the period's debit
        // and credit.
        for (int column = startIndex; column < kSumColumns; ++column) {
            if (!inPeriod(column)) continue;
            debit.AddAssignCurrency(Currency(columns.debit[column]));
            credit.AddAssignCurrency(Currency(columns.credit[column]));
        }
        // Opening plus movement on the normal side: debit-normal, opening 1,000, debit 300 and
        // credit 100 give 1,200; credit-normal with the same figures gives 800.
        const _CDecimal balance = debitNormal ? _CDecimal::Subtract(_CDecimal::Add(opening, debit), credit)
                                              : _CDecimal::Subtract(_CDecimal::Add(opening, credit), debit);
        const int64_t balanceUnits = balance.GetCurrency().int64;

        const int bucket = GetKmkCategoryIndex(sums.nature);
        const bool summaryInUse = sums.summaryRow == 1 && sums.notInUse == 0;
        const bool lowestOfBucket = bucket >= 0 && sums.mainNo == lowest[bucket];
        // A row feeds every key whose nature equals its own exactly and whose filters it passes;
        // for two matching rows with balances 500 then 700, a summed key ends at 1,200 and any
        // other key at 700, the last row's balance.
        for (int i = 0; i < kDerivedCount; ++i) {
            const StDerivedKey& key = kDerivedKeys[i];
            if (sums.nature != key.nature || (key.summaryInUse && !summaryInUse) ||
                (key.lowestOfBucket && !lowestOfBucket))
                continue;
            derived.values[i] = key.summed ? Moved(derived.values[i], balance, true) : balanceUnits;
        }

        // Rows of any other kind feed only the derived values above.
        if (sums.rowKind != 0) return ledgerheart::kOk;
        char codeText[35];
        MakeCodeText(&sums, codeText);
        // The lookup uses all 35 bytes as MakeCodeText leaves them, matching the index keys byte
        // for byte.
        const auto assigned = targets.find(std::string_view(codeText, sizeof codeText));
        if (assigned == targets.end()) return ledgerheart::kOk;
        for (const std::vector<StGAIKMKITEM*>* assignedItems : assigned->second) {
            Pulse(progress);
            for (StGAIKMKITEM* item : *assignedItems) {
                // An item reckoned on the row's side gains the amounts; one reckoned on the other
                // side loses them.
                const bool gain = item->side == sums.side;
                // A main item takes only the period-end balance, into amounts[0].
                if (IsMainItem(item->number, newFormat)) {
                    item->amounts[0] = Moved(item->amounts[0], balance, gain);
                    continue;
                }
                // A monthly item takes each column's normal-side amount into a month slot: column
                // 0 into the opening month, columns 1-12 into their own months, the year-end and
                // mid-year columns into the end index's month, so with end index 12 the year-end
                // column adds into amounts[12].
                for (int column = 0; column < kSumColumns; ++column) {
                    // The brought-forward column follows withOpening instead of inPeriod.
                    if (column == 0 ? !withOpening : !inPeriod(column)) continue;
                    const int month = column == 0 ? openingMonth : column > 12 ? endIndex : column;
                    // A month outside 1-12, as an end index of 0 gives for the later columns, is
                    // skipped.
                    if (month < 1 || month > 12) continue;
                    item->amounts[month] = Moved(item->amounts[month], normalAmount(column), gain);
                }
            }
        }
        return ledgerheart::kOk;
    };
    // The walk's result is SumRows' result: kOk, or the code that ended the walk.
    return core::WalkAccountSums({condition}, take, steps);
}

// For each assignment in list order, a remainder key sets its item from the source total less the
// earlier items, any other derived key sets its item through SetItemAmount, and an account's code
// text is left alone.
void ClCalGeneralCondition::SetDerivedValues(const Derived& derived)
{
    if (assignments == nullptr || items == nullptr) return;
    for (const StGAIKMKASSIGN* assignment : *assignments) {
        Pulse(progress);
        bool done = false;
        for (const StRemainderKey& key : kRemainderKeys) {
            char text[35];
            KeyText(key.key, text);
            if (!SameCodeText(assignment->codeText, text)) continue;
            _CDecimal held;
            // Only items before the first one with the assigned number count in `held`: SISAN
            // 10,000 with items 18 and 20 before the target holding 3,000 and 2,000 sets it to
            // 5,000. If no item has that number, nothing is set.
            for (StGAIKMKITEM* item : *items) {
                if (item->number == assignment->number) {
                    item->amounts[0] =
                        _CDecimal::Subtract(Units(derived.values[key.source]), held).GetCurrency().int64;
                    break;
                }
                if (item->number >= key.first && item->number <= key.last)
                    held = _CDecimal::Add(held, Units(item->amounts[0]));
            }
            done = true;
            break;
        }
        if (done) continue;
        for (int i = 0; i < kDerivedCount; ++i) {
            char text[35];
            KeyText(kDerivedKeys[i].key, text);
            if (SameCodeText(assignment->codeText, text)) {
                // Replaces the amount, so anything the row pass added to that item is overwritten.
                SetItemAmount(assignment->number, derived.values[i]);
                break;
            }
        }
    }
}

void ClCalGeneralCondition::SetItemAmount(int16_t number, int64_t amount)
{
    // Replaces amounts[0] of the first item with the number, so a number the items hold twice sets
    // only the first.
    if (items == nullptr) return;
    for (StGAIKMKITEM* item : *items) {
        Pulse(progress);
        // Stops only behind the first monthly item, as the item pages have
        // always worked; no derived key is ever assigned to a monthly item.
        if (item->number > LastMainItem(newFormat) + 1) return;
        if (item->number == number) {
            item->amounts[0] = amount;
            return;
        }
    }
}

}  // namespace statements::overview
