// The blue and white statement rules over the statement book.
#include <ledgerheart/statement_rules.h>

#include "statement_book.h"

using namespace ledgerheart;
using namespace ledgerheart::detail;
using layer::store::kAssets;
using layer::store::kLiabilitiesAndCapital;
using layer::store::kManufacturingCost;
using layer::store::kProfitAndLoss;

namespace {

// Return types as passed to the book's Lines, and the three sum types that Select accepts.
constexpr int64_t kBlue = 3, kWhite = 4;
constexpr int16_t kGeneral = 0, kRealEstate = 1, kFarm = 2;

// Which statements a return keeps for a sum type.
bool Exists(int64_t returnType, int64_t statement, int16_t sumType)
{
    // A white return has no farm statements. A blue return has every statement except
    // manufacturing cost for real estate; Exists(kBlue, kManufacturingCost, kRealEstate) is false.
    if (returnType == kWhite) return sumType != kFarm;
    return statement != kManufacturingCost || sumType != kRealEstate;
}

}  // namespace

// Four walks, one per statement, indexed by the statement constant.
ClRuleAo::ClRuleAo() : walks_(std::make_unique<StatementWalk[]>(4)) {}
ClRuleAo::~ClRuleAo() = default;

int32_t ClRuleAo::Ready(const StAOSUMCONDITION* condition, int32_t)
{
    // The book and every walk are cleared before the condition is checked. A refused condition or
    // a failed load leaves no book, so later calls return kNotReady.
    book_.reset();
    for (int s = 0; s < 4; ++s) walks_[s] = StatementWalk();
    // Only a scope of 0xFF is accepted; the second argument is not used.
    if (condition == nullptr || condition->scope != 0xFF) return kBadArgument;
    return StatementBook::Load(dataId(), &book_);
}

int32_t ClRuleAo::Select(int statement, int16_t sumType, int32_t* count)
{
    if (count == nullptr || sumType < kGeneral || sumType > kFarm) return kBadArgument;
    if (!book_) return kNotReady;
    // A statement the return does not keep selects an empty list, so the count is 0 rather than an
    // error.
    walks_[statement].Select(Exists(kBlue, statement, sumType) ? book_->Lines(kBlue, sumType, statement)
                                                               : std::vector<StAOSUMINFO>());
    *count = walks_[statement].Count();
    return kOk;
}

// Each GetCount call fills its statement's walk, which that statement's MoveFirst and MoveNext
// then step through; the four walks do not affect one another.
int32_t ClRuleAo::GetCount_PL(int16_t sumType, int32_t* count)
{
    return Select(kProfitAndLoss, sumType, count);
}

int32_t ClRuleAo::GetCount_BS_Shisan(int16_t sumType, int32_t* count)
{
    return Select(kAssets, sumType, count);
}

int32_t ClRuleAo::GetCount_BS_FusaiShihon(int16_t sumType, int32_t* count)
{
    return Select(kLiabilitiesAndCapital, sumType, count);
}

int32_t ClRuleAo::GetCount_SeizoGenka(int16_t sumType, int32_t* count)
{
    return Select(kManufacturingCost, sumType, count);
}

int32_t ClRuleAo::MoveFirst_PL(StAOSUMINFO* line)
{
    // The walk gives its own result code and fills `line`.
    return walks_[kProfitAndLoss].First(line);
}

int32_t ClRuleAo::MoveNext_PL(StAOSUMINFO* line)
{
    return walks_[kProfitAndLoss].Next(line);
}

int32_t ClRuleAo::MoveFirst_BS_Shisan(StAOSUMINFO* line)
{
    return walks_[kAssets].First(line);
}

int32_t ClRuleAo::MoveNext_BS_Shisan(StAOSUMINFO* line)
{
    return walks_[kAssets].Next(line);
}

int32_t ClRuleAo::MoveFirst_BS_FusaiShihon(StAOSUMINFO* line)
{
    return walks_[kLiabilitiesAndCapital].First(line);
}

int32_t ClRuleAo::MoveNext_BS_FusaiShihon(StAOSUMINFO* line)
{
    return walks_[kLiabilitiesAndCapital].Next(line);
}

int32_t ClRuleAo::MoveFirst_SeizoGenka(StAOSUMINFO* line)
{
    return walks_[kManufacturingCost].First(line);
}

int32_t ClRuleAo::MoveNext_SeizoGenka(StAOSUMINFO* line)
{
    return walks_[kManufacturingCost].Next(line);
}

int32_t ClRuleAo::GetTsukibetsuUriageShiire(StAOSUMINFO_TSUKIBETSU* monthly)
{
    if (monthly == nullptr) return kBadArgument;
    if (!book_) return kNotReady;
    *monthly = book_->Monthly();
    return kOk;
}

ClRuleSiro::ClRuleSiro() : walk_(std::make_unique<StatementWalk>()) {}
ClRuleSiro::~ClRuleSiro() = default;

// Unlike ClRuleAo::Ready, this takes no condition; its argument is not used.
int32_t ClRuleSiro::Ready(int32_t)
{
    book_.reset();
    *walk_ = StatementWalk();
    return StatementBook::Load(dataId(), &book_);
}

int32_t ClRuleSiro::GetCount_PL(int16_t sumType, int32_t* count)
{
    if (count == nullptr || sumType < kGeneral || sumType > kFarm) return kBadArgument;
    if (!book_) return kNotReady;
    // Only the white return's profit and loss lines are selected; for the farm sum type, Exists
    // gives an empty list.
    walk_->Select(Exists(kWhite, kProfitAndLoss, sumType) ? book_->Lines(kWhite, sumType, kProfitAndLoss)
                                                          : std::vector<StAOSUMINFO>());
    *count = walk_->Count();
    return kOk;
}

int32_t ClRuleSiro::MoveFirst_PL(StSIROSUMINFO* line)
{
    // Steps the walk that GetCount_PL filled.
    return walk_->First(line);
}

int32_t ClRuleSiro::MoveNext_PL(StSIROSUMINFO* line)
{
    return walk_->Next(line);
}
