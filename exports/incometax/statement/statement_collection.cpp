// The collection of a run: the saved breakdowns, the statements of the
// chosen income kind with the line codes the writers look for, the monthly
// figures and the other kinds' income before the blue-return deduction.
#include <cstring>
#include <new>

#include <ledgerheart/result_codes.h>
#include <linkframework/core_objects.h>
#include <linkframework/progress_calls.h>
#include <mfc/stop_request.h>

#include "list_of_items.h"
#include "saved_layouts.h"

namespace incometax::statement {

namespace {

// Sum types passed to the rules' GetCount_ calls; they also select the row that
// TakeIncomeBeforeDeduction looks for.
constexpr int16_t kGeneralSum = 0, kRealEstateSum = 1, kFarmSum = 2;
// Line codes the writers find by code, given to lines found by row number.
constexpr int32_t kSalesCode = 101, kIncomeCode = 999, kFamilyDeductionCode = 998;

// One statement of a rule: its count, its first and next line.
template <class Rule>
struct StatementWalk {
    // Pointers to the rule's member functions, so one WalkStatement serves every statement of
    // either rule.
    int32_t (Rule::*count)(int16_t, int32_t*);
    int32_t (Rule::*first)(StAOSUMINFO*);
    int32_t (Rule::*next)(StAOSUMINFO*);
    StatementKind kind;
};

// Walks one statement into the list, each line re-coded by `recode`: 1
// when it ended normally (its last call answered 0 or 5000), else 0.
template <class Rule, class Recode>
int WalkStatement(Rule& rule, const StatementWalk<Rule>& walk, int16_t sumType, ClIndicator* progress,
                  StatementLineList& lines, Recode recode)
{
    // The count bounds the loop, so a rule that keeps answering kOk cannot add more lines than it
    // announced.
    int32_t count = 0;
    if ((rule.*walk.count)(sumType, &count) != ledgerheart::kOk) return 0;
    StAOSUMINFO line{};
    int32_t result = (rule.*walk.first)(&line);
    // An empty statement is a success, not a failure.
    if (result == ledgerheart::kEndOfData) return 1;
    if (result != ledgerheart::kOk) return 0;
    // Stops at `count` lines or at the first non-kOk answer, whichever comes first. For example,
    // with count 3 and answers kOk, kOk, kEndOfData, two lines are appended and the result is 1.
    for (int32_t i = 0; i < count && result == ledgerheart::kOk; ++i) {
        if (layer::StopRequested()) return 0;
        Pulse(progress);
        recode(line);
        if (!lines.Append(line, walk.kind)) return 0;
        // Zeroed before each call so that a field the rule leaves unset does not carry over from
        // the previous line.
        line = StAOSUMINFO{};
        result = (rule.*walk.next)(&line);
    }
    // If the loop reached `count` while the last answer was still kOk, this also returns 1.
    return result == ledgerheart::kOk || result == ledgerheart::kEndOfData ? 1 : 0;
}

const StatementWalk<ClRuleAo> kProfitAndLoss = {&ClRuleAo::GetCount_PL, &ClRuleAo::MoveFirst_PL,
                                                &ClRuleAo::MoveNext_PL, StatementKind::ProfitAndLoss};
const StatementWalk<ClRuleAo> kAssets = {&ClRuleAo::GetCount_BS_Shisan, &ClRuleAo::MoveFirst_BS_Shisan,
                                         &ClRuleAo::MoveNext_BS_Shisan, StatementKind::Assets};
const StatementWalk<ClRuleAo> kLiabilities = {
    &ClRuleAo::GetCount_BS_FusaiShihon, &ClRuleAo::MoveFirst_BS_FusaiShihon,
    &ClRuleAo::MoveNext_BS_FusaiShihon, StatementKind::LiabilitiesAndCapital};
const StatementWalk<ClRuleAo> kCost = {&ClRuleAo::GetCount_SeizoGenka, &ClRuleAo::MoveFirst_SeizoGenka,
                                       &ClRuleAo::MoveNext_SeizoGenka, StatementKind::ManufacturingCost};
const StatementWalk<ClRuleSiro> kWhiteProfitAndLoss = {&ClRuleSiro::GetCount_PL, &ClRuleSiro::MoveFirst_PL,
                                                       &ClRuleSiro::MoveNext_PL,
                                                       StatementKind::ProfitAndLoss};

// N is deduced from the array, so every buffer slot is checked whatever its count.
template <size_t N>
bool AllPresent(uint8_t* const (&buffers)[N])
{
    for (const uint8_t* buffer : buffers)
        if (buffer == nullptr) return false;
    return true;
}

}  // namespace

ClaListofItems::ClaListofItems() = default;

// Releases the saved-data reader first, then the white rule, then the blue rule.
ClaListofItems::~ClaListofItems()
{
    save_.reset();
    whiteRule_.reset();
    blueRule_.reset();
}

// Every output pointer must be set, or nothing is read and 0 is returned. Saved data is read first
// for every kind, because the writers read those buffers and TakeIncomeBeforeDeduction(2)
// overwrites a field in general buffer 0.
int ClaListofItems::CollectStatements(const StDATAINFO* dataSet, int16_t kind)
{
    if (statementLines == nullptr || monthly == nullptr || general == nullptr || realEstate == nullptr ||
        farm == nullptr || incomeBeforeDeduction == nullptr || dataSet == nullptr)
        return 0;
    if (!ReadSavedData()) return 0;
    if (dataSet->kind == kBlueReturn) {
        switch (kind) {
            case kBusinessIncome:
            case kOtherIncome:
                return CollectBlueGeneral(dataSet) && CollectGeneralExtras(dataSet) ? 1 : 0;
            case kRealEstateIncome:
                return CollectBlueRealEstate(dataSet);
            case kFarmIncome:
                return CollectBlueFarm(dataSet) && CollectFarmExtras(dataSet) ? 1 : 0;
            default:
                return 0;
        }
    }
    if (dataSet->kind == kWhiteReturn) {
        // A white return keeps no farm statement.
        if (kind == kBusinessIncome || kind == kOtherIncome) return CollectWhiteGeneral(dataSet);
        if (kind == kRealEstateIncome) return CollectWhiteRealEstate(dataSet);
        return 0;
    }
    // Neither a blue nor a white return: nobody's statements to export.
    return 0;
}

// The reader is created and attached once and then reused, but all three saved sets are read again
// on each call. A non-kOk result or any null buffer ends the run.
int ClaListofItems::ReadSavedData()
{
    if (!save_) {
        save_.reset(new (std::nothrow) ClSaveAoSiro);
        if (!save_) return 0;
        core::Attach(*save_);
    }
    // A failed read leaves buffers the writers cannot read: the run stops.
    if (save_->GetDataIppan(general) != ledgerheart::kOk || !AllPresent(general->buffers)) return 0;
    if (save_->GetDataFudousan(realEstate) != ledgerheart::kOk || !AllPresent(realEstate->buffers)) return 0;
    if (save_->GetDataNougyou(farm) != ledgerheart::kOk || !AllPresent(farm->buffers)) return 0;
    return 1;
}

// The monthly figures and, by the business form, the income of real estate
// and farm before the deduction.
int ClaListofItems::CollectGeneralExtras(const StDATAINFO* dataSet)
{
    // This runs after CollectBlueGeneral, so the blue rule is usually already readied. Form 3
    // takes real-estate income, form 4 farm income, and form 6 both, real estate first.
    if (!ReadyBlueRule()) return 0;
    if (blueRule_->GetTsukibetsuUriageShiire(monthly) != ledgerheart::kOk) return 0;
    uint8_t form = dataSet->businessForm;
    if ((form == 3 || form == 6) && !TakeIncomeBeforeDeduction(2)) return 0;
    if ((form == 4 || form == 6) && !TakeIncomeBeforeDeduction(3)) return 0;
    return 1;
}

int ClaListofItems::CollectFarmExtras(const StDATAINFO* dataSet)
{
    // Unlike the general extras, this reads no monthly figures. Form 5 takes real-estate income,
    // form 4 general income, and form 6 both.
    uint8_t form = dataSet->businessForm;
    if ((form == 5 || form == 6) && !TakeIncomeBeforeDeduction(2)) return 0;
    if ((form == 4 || form == 6) && !TakeIncomeBeforeDeduction(1)) return 0;
    return 1;
}

bool ClaListofItems::PrepareBlueRule()
{
    // Creates and attaches the rule only; readying it is left to ReadyBlueRule.
    if (blueRule_) return true;
    blueRule_.reset(new (std::nothrow) ClRuleAo);
    if (!blueRule_) return false;
    core::Attach(*blueRule_);
    return true;
}

// Ready runs at most once while blueReady_ stays true. Its condition is zeroed apart from scope.
bool ClaListofItems::ReadyBlueRule()
{
    if (!PrepareBlueRule()) return false;
    if (blueReady_) return true;
    StAOSUMCONDITION condition{};
    condition.scope = 0xFF;
    if (blueRule_->Ready(&condition, 0) != ledgerheart::kOk) return false;
    blueReady_ = true;
    return true;
}

// Clearing blueReady_ forces Ready to run again for this collection, even if an earlier call had
// readied the rule. Progress moves from 100 to 300 before Ready, to 400 after it, and to 500 at
// the end.
int ClaListofItems::CollectBlue(int16_t sumType)
{
    if (!PrepareBlueRule()) return 0;
    StepProgress(progress, 100, 300);
    blueReady_ = false;
    if (!ReadyBlueRule()) return 0;
    StepProgress(progress, 300, 400);
    // The first line of the general and farm profit and loss is the sales,
    // row 24 of the liabilities the income before the deduction.
    auto profitAndLoss = [sumType](StAOSUMINFO& line) {
        // Row 1 of the real-estate profit and loss keeps its own line code.
        if (sumType != kRealEstateSum && line.rowNo == 1) line.lineCode = kSalesCode;
    };
    auto liabilities = [](StAOSUMINFO& line) {
        if (line.rowNo == 24) line.lineCode = kIncomeCode;
    };
    auto unchanged = [](StAOSUMINFO&) {};
    ClRuleAo& rule = *blueRule_;
    if (!WalkStatement(rule, kProfitAndLoss, sumType, progress, *statementLines, profitAndLoss) ||
        !WalkStatement(rule, kAssets, sumType, progress, *statementLines, unchanged) ||
        !WalkStatement(rule, kLiabilities, sumType, progress, *statementLines, liabilities))
        return 0;
    // The real-estate sum has no manufacturing-cost statement, so only the general and farm sums
    // walk it.
    if (sumType != kRealEstateSum &&
        !WalkStatement(rule, kCost, sumType, progress, *statementLines, unchanged))
        return 0;
    StepProgress(progress, 400, 500);
    return 1;
}

// The white rule is created once, but Ready runs on every call. familyRow is 37 for the general
// statement and 19 for real estate.
int ClaListofItems::CollectWhite(int16_t sumType, int32_t familyRow)
{
    if (!whiteRule_) {
        whiteRule_.reset(new (std::nothrow) ClRuleSiro);
        if (!whiteRule_) return 0;
        core::Attach(*whiteRule_);
    }
    StepProgress(progress, 100, 300);
    if (whiteRule_->Ready(0) != ledgerheart::kOk) return 0;
    StepProgress(progress, 300, 400);
    // The deduction for family employees.
    auto recode = [familyRow](StAOSUMINFO& line) {
        if (line.rowNo == familyRow) line.lineCode = kFamilyDeductionCode;
    };
    if (!WalkStatement(*whiteRule_, kWhiteProfitAndLoss, sumType, progress, *statementLines, recode))
        return 0;
    StepProgress(progress, 400, 500);
    return 1;
}

int ClaListofItems::CollectBlueGeneral(const StDATAINFO*)
{
    return CollectBlue(kGeneralSum);
}

int ClaListofItems::CollectBlueRealEstate(const StDATAINFO*)
{
    return CollectBlue(kRealEstateSum);
}

int ClaListofItems::CollectBlueFarm(const StDATAINFO*)
{
    return CollectBlue(kFarmSum);
}

int ClaListofItems::CollectWhiteGeneral(const StDATAINFO*)
{
    return CollectWhite(kGeneralSum, 37);
}

int ClaListofItems::CollectWhiteRealEstate(const StDATAINFO*)
{
    return CollectWhite(kRealEstateSum, 19);
}

// Maps the other kind to its sum type, row and destination, then walks the profit and loss and
// copies the closing figure of the matching row. If that row never appears, the destination is
// left unchanged and the call still returns 1. For example, otherKind 3 looks for row 46 of the
// farm sum and writes into incomeBeforeDeduction->farm.
int ClaListofItems::TakeIncomeBeforeDeduction(int16_t otherKind)
{
    int16_t sumType = 0;
    int32_t row = 0;
    void* destination = nullptr;
    switch (otherKind) {
        case 1:
            sumType = kGeneralSum, row = 43, destination = &incomeBeforeDeduction->general;
            break;
        case 2:
            // The real-estate figure of the general saved data is replaced.
            sumType = kRealEstateSum, row = 21,
            destination = general->buffers[0] + general::kRealEstateIncome;
            break;
        case 3:
            sumType = kFarmSum, row = 46, destination = &incomeBeforeDeduction->farm;
            break;
        default:
            return 0;
    }
    if (!ReadyBlueRule()) return 0;
    int32_t count = 0;
    if (blueRule_->GetCount_PL(sumType, &count) != ledgerheart::kOk) return 0;
    StAOSUMINFO line{};
    // If the first answer is kEndOfData, the loop does not run and the call returns 1.
    int32_t result = blueRule_->MoveFirst_PL(&line);
    for (int32_t i = 0; i < count && result == ledgerheart::kOk; ++i) {
        if (layer::StopRequested()) return 0;
        Pulse(progress);
        // memcpy is used because the case-2 destination is a byte offset inside a packed buffer
        // and may not be aligned for the figure's type.
        if (line.rowNo == row) std::memcpy(destination, &line.closing, sizeof line.closing);
        line = StAOSUMINFO{};
        result = blueRule_->MoveNext_PL(&line);
    }
    return result == ledgerheart::kOk || result == ledgerheart::kEndOfData ? 1 : 0;
}

}  // namespace incometax::statement
