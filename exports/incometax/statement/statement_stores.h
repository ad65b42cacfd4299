// What one run of the statement export keeps between the collection and the
// file: the statement lines of the chosen income kind, the income of the
// other kinds before the blue-return deduction, and the warning flags the
// breakdown lists raise. The application object owns them; the collector
// fills them and the writer reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <ledgerheart/statement_records.h>

namespace incometax::statement {

// The income of the general and of the farm statement before the
// blue-return deduction, in 1/10000 yen; zero until the collection fetched
// them.
struct StKOUJOMAEINFO {
    int64_t general = 0;
    int64_t farm = 0;
};

// The statement a line was walked from.
enum class StatementKind : uint8_t { ProfitAndLoss, Assets, LiabilitiesAndCapital, ManufacturingCost };

// The lines of one run in walk order, each a copy of the record the rule
// handed out. Lines are only appended; Clear frees them all.
class StatementLineList {
public:
    // False when the copy cannot be made.
    bool Append(const StAOSUMINFO& line, StatementKind statement);
    // The first line of that line code; null when there is none.
    const StAOSUMINFO* FindCode(int32_t lineCode) const;
    // The profit-and-loss line of that row number; null when there is none.
    const StAOSUMINFO* FindProfitAndLossRow(int32_t rowNo) const;
    size_t Size() const { return entries_.size(); }
    const StAOSUMINFO& At(size_t index) const { return *entries_[index].line; }
    StatementKind KindAt(size_t index) const { return entries_[index].statement; }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::unique_ptr<StAOSUMINFO> line;
        StatementKind statement;
    };
    std::vector<Entry> entries_;
};

// Points the store members of a collector or a writer at the stores of
// `owner` (the application object, or a test), which keeps owning them.
template <class Target, class Owner>
void LinkStores(Target& target, Owner& owner)
{
    target.statementLines = &owner.statementLines;
    target.monthly = &owner.monthly;
    target.general = &owner.general;
    target.realEstate = &owner.realEstate;
    target.farm = &owner.farm;
    target.incomeBeforeDeduction = &owner.incomeBeforeDeduction;
}

// Frees every saved buffer the core handed out and forgets it.
void FreeSavedData(StAOSIROSAVEINFO_IPPAN& general, StAOSIROSAVEINFO_FUDOUSAN& realEstate,
                   StAOSIROSAVEINFO_NOUGYOU& farm);

// The warning flags: index 0 to 12, set (never cleared) by the breakdown
// lists, read after the file is written.
inline constexpr size_t kWarningFlagCount = 13;
// The special-matters text had more lines than its list holds.
inline constexpr size_t kTooManyLinesFlag = 12;

// The income kinds of a run.
inline constexpr int16_t kBusinessIncome = 1;
inline constexpr int16_t kOtherIncome = 2;
inline constexpr int16_t kRealEstateIncome = 3;
inline constexpr int16_t kFarmIncome = 4;

// Return types of the data set (StDATAINFO kind).
inline constexpr uint8_t kBlueReturn = 3;
inline constexpr uint8_t kWhiteReturn = 4;

}  // namespace incometax::statement
