// The account collection: one item per account-sum row of the chosen months,
// and the account master lookups of the ledger.
#include <linkframework/core_objects.h>
#include <linkframework/progress_calls.h>
#include <mfc/stop_request.h>
#include <win32/memory.h>

#include <cstring>
#include <new>

#include "account_sums.h"
#include "list_of_items.h"

namespace corptax {

namespace {

// These are the codes `take` returns when an item cannot be allocated or when the user asks to
// stop. Any nonzero result of the walk makes CollectAccounts return 0.
constexpr int32_t kItemNotCreated = -1001;
constexpr int32_t kStopped = -1002;
// Rows of this kind still get an opening, a closing and a ledger pass, but no StACCOUNTITEM.
constexpr int kNotCollectedKind = 1;

// Returns nullptr if allocation fails, not a throw. Movement is derived here in 1/10000 yen: an
// opening of 10000 and a closing of 35000 give 25000.
StACCOUNTITEM* NewItem(const StKAMOKUSUMINFO& sums, const _CDecimal& opening, const _CDecimal& closing)
{
    auto* item = new (std::nothrow) StACCOUNTITEM{};
    if (item == nullptr) return nullptr;
    item->code = sums.code;
    CopyName(item->formalName, FieldText(sums.formalName), 30);
    CopyName(item->secondName, FieldText(sums.secondName), 30);
    item->opening = opening.GetCurrency().int64;
    item->closing = closing.GetCurrency().int64;
    item->movement = item->closing - item->opening;
    item->nature = sums.nature;
    item->kind = static_cast<int8_t>(sums.rowKind);
    return item;
}

}  // namespace

ClaListofItems::ClaListofItems()
{
    // The registration made here is released in the destructor, after the owned pointers are
    // deleted.
    display_.linkBlock = layer::RegisterPtr(linkBlock_);
}

ClaListofItems::~ClaListofItems()
{
    delete notesSource_;
    notesSource_ = nullptr;
    delete ledgerRule_;
    ledgerRule_ = nullptr;
    layer::ReleasePtr(display_.linkBlock);
}

int32_t ClaListofItems::CollectAccounts(int32_t taxIncluded, const StFINDINFO* condition,
                                        const StDATAINFO* dataSet)
{
    // With the ledger, the summing phases shrink tenfold (0–100, 100–300, 300–400). The rest of
    // the bar is left to the per-account steps. Without it they run 0–1000, 1000–3000 and
    // 3000–4000.
    int32_t share = ledgerFlag != 0 ? 10 : 1;
    StepProgress(progress, 0, 1000 / share);
    ChosenMonths months = ReadChosenMonths(condition);
    // A null data set means no introduction month and no mid-year setting, and both are taken as
    // 0.
    int16_t introMonth = dataSet != nullptr ? dataSet->introMonth : 0;
    int32_t midYear = dataSet != nullptr ? dataSet->midYear : 0;
    // This stays at its default value when no row has kOpeningNetAssetsNature, so the later
    // adjustment then adds that default.
    _CDecimal openingNetAssets;

    auto take = [&](const StKAMOKUSUMINFO& sums) -> int32_t {
        if (layer::StopRequested()) return kStopped;
        Pulse(progress);
        _CDecimal opening = OpeningOf(sums, taxIncluded, months.startIndex, introMonth);
        if (sums.nature == kOpeningNetAssetsNature) openingNetAssets = opening;
        Movement movement = MovementOf(sums, taxIncluded, months, midYear);
        // A debit-side account (side 1) closes at opening + debit − credit, and any other at
        // opening + credit − debit. For example, opening 100, debit 30 and credit 10 give 120 on
        // side 1 and 80 otherwise.
        _CDecimal closing =
            sums.side == 1 ? _CDecimal::Subtract(_CDecimal::Add(opening, movement.debit), movement.credit)
                           : _CDecimal::Subtract(_CDecimal::Add(opening, movement.credit), movement.debit);

        // With no item list the amounts are still computed, so the ledger pass and the progress
        // still run.
        if (sums.rowKind != kNotCollectedKind && accountItems != nullptr) {
            StACCOUNTITEM* item = NewItem(sums, opening, closing);
            if (item == nullptr) return kItemNotCreated;
            accountItems->push_back(item);
        }
        if (ledgerFlag != 0) {
            CollectLedger(taxIncluded, dataSet, condition, sums);
            // The bar stops advancing at 7000. With 10 accounts, step_ is 700 and position_ goes
            // 400, 1100 … 6700, then 7400. After that no further step is taken.
            if (position_ < 7000.0) {
                StepProgress(progress, static_cast<int32_t>(position_),
                             static_cast<int32_t>(position_ + step_));
                position_ += step_;
            }
        }
        return 0;
    };
    core::StAccountSumSteps steps{[&] { StepProgress(progress, 1000 / share, 3000 / share); },
                                  [&](uint32_t count) {
                                      StepProgress(progress, 3000 / share, 4000 / share);
                                      position_ = 4000 / share;
                                      // Integer division, and it is skipped for zero rows so there
                                      // is no division by zero.
                                      if (count != 0) step_ = 7000 / count;
                                  }};
    // Items already appended stay in accountItems when the walk fails.
    if (core::WalkAccountSums({condition}, take, steps) != 0) return 0;

    // Without the early amounts the brought-forward line of the income
    // statement takes the opening net assets into its closing.
    if (!CountsEarlyAmounts(introMonth, months.startIndex) && accountItems != nullptr) {
        // The search runs from the end, and only the last item with that nature is adjusted.
        for (auto it = accountItems->rbegin(); it != accountItems->rend(); ++it) {
            if ((*it)->nature != kBroughtForwardLineNature) continue;
            (*it)->closing =
                static_cast<int64_t>(static_cast<uint64_t>((*it)->closing) +
                                     static_cast<uint64_t>(openingNetAssets.GetCurrency().int64));
            break;
        }
    }
    // The final 1000 of progress starts wherever the walk left position_.
    StepProgress(progress, static_cast<int32_t>(position_), static_cast<int32_t>(position_ + 1000));
    position_ += 1000;
    return 1;
}

int32_t ClaListofItems::FindAccount(int32_t code, StKAMOKUINFO* account)
{
    // A null output pointer is treated like an unknown code.
    if (account == nullptr) return 0;
    const MasterAccount* found = AccountOf(code);
    if (found == nullptr) return 0;
    *account = found->record;
    return 1;
}

const ClaListofItems::MasterAccount* ClaListofItems::AccountOf(int32_t code)
{
    // Loads the master on first use. A failed load leaves both lookups empty, so every code then
    // gives nullptr.
    LoadAccountMaster();
    // Widened: a corrupt line's code below -214748 has no account.
    int64_t wide = code < 10000 ? int64_t{code} * 10000 : code;
    if (wide > 0 && wide % 10000 == 0 && static_cast<size_t>(wide / 10000) < mainByNumber_.size())
        return mainByNumber_[static_cast<size_t>(wide / 10000)];
    if (wide < INT32_MIN) return nullptr;
    auto found = master_.find(static_cast<int32_t>(wide));
    return found == master_.end() ? nullptr : &found->second;
}

// The account set is read once per run: codes are unique, so the first
// record of a code is the one a search by code would find.
int32_t ClaListofItems::LoadAccountMaster()
{
    // Later calls return the first result without reading again, including a failure, so a failed
    // load is not retried.
    if (masterLoaded_) return masterResult_;
    masterLoaded_ = true;
    masterResult_ = core::WalkAccounts([this](const StKAMOKUINFO& record) {
        // try_emplace leaves an existing entry alone, so a duplicate code keeps its first record.
        auto [entry, added] = master_.try_emplace(record.code);
        if (added) {
            entry->second.record = record;
            std::memset(entry->second.lineName, 0, sizeof entry->second.lineName);
            CopyName(entry->second.lineName, FieldText(record.name), 30);
        }
        return true;
    });
    // A part of the master would leave names out as if no account had them.
    if (masterResult_ != 0) {
        // masterLoaded_ stays true, so the cleared map is what every later lookup sees.
        master_.clear();
        return masterResult_;
    }
    // Main accounts, the ones every ledger line looks up, also by number.
    for (const auto& [code, account] : master_) {
        // Only positive multiples of 10000 below kNumberedAccounts are indexed. For example, 30000
        // fills slot 3, while 30001 is left to the map.
        if (code <= 0 || code % 10000 != 0 || code / 10000 >= kNumberedAccounts) continue;
        size_t number = static_cast<size_t>(code / 10000);
        if (mainByNumber_.size() <= number) mainByNumber_.resize(number + 1);
        mainByNumber_[number] = &account;
    }
    return 0;
}

}  // namespace corptax
