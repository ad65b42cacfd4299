// Members in: add_tax.cpp (the totals and the checks on the journal),
// refund_totals.cpp (the refund-statement totals).
//
// ClAddTax: the "集計中" window of consumptiontaxbridge, which also holds
// the totalling of road A: the month condition, the copies of two tax
// settings, the core's rule objects it creates (kept for the window's life)
// and the working list of accounts of the refund statement. Its main bar
// runs 0 to 1000; the activity bar runs short cycles whenever work goes on.
//
// Results: Aggregate and the refund totals answer 1 when their totals are
// complete, 0 when any step of them failed (the run then writes no file).
// The checks answer as the core answered, and a query that failed never
// passes for "none found"; the business-category and old-rate checks also
// record the answer as the last error.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <ledgerheart/asset_rule.h>
#include <ledgerheart/rule_classes.h>
#include <ledgerheart/set_records.h>
#include <ledgerheart/tax_records.h>
#include <ledgerheart/tax_rule.h>
#include <linkframework/core_objects.h>
#include <linkframework/indicator.h>

#include "refund_records.h"

namespace consumptiontax {

class ClAddTax : public ClIndicator {
public:
    ClAddTax();
    ~ClAddTax() override;

    // Presets the records (rates and flags by position, business categories
    // 1 to 6) and adds the journal's totals of the month condition, the
    // lines without a rate taken at `substituteRate`; then scales the
    // securities of block 0 by 20 (int -1 when that leaves 64 bits).
    int Aggregate(StTAXREPORTRATEINFO* rates, StTAXREPORTBUSINESSTYPEINFO* types, int32_t substituteRate);
    // The lines of the chosen months whose sales side names business
    // category `category` (a side without one stands for the main
    // category). 0, or the core's code.
    int32_t CountBusinessCategory(int32_t category, int32_t* result);
    // 1 when a line of the chosen months has a side of tax category 31 to
    // 37 (an import whose parts are undetermined), 0 when none has, else
    // the core's code of the count that could not be made.
    int CountUndeterminedImport();
    // `flag` 1 when lines of the chosen months use 3 %, 5 % or 8 %, else 0;
    // left alone when the query cannot be made. 0, or the core's code.
    int32_t HasOldRates(int* flag);

    // The refund statement of a corporation (a data set of another kind
    // answers 1 at once and leaves the totals).
    int SumRefundCorporate(KanpuHojin& totals, const StDATAINFO& data, const StSHOHIZEIINFO& settings);
    // The refund statement of an individual.
    int SumRefundIndividual(KanpuKojin& totals, const StDATAINFO& data, const StSHOHIZEIINFO& settings);
    // The working list: the accounts of the refund natures of a
    // corporation (kind 2) or an individual (kind 3). 0, or the core's code.
    int32_t ListAccountsByNature(int16_t kind);
    const std::vector<StKAMOKUINFO>& Accounts() const { return accounts_; }

    // The month condition of the chosen months.
    StFINDINFO condition[4] = {};
    uint8_t filingCategory = 0;
    uint8_t mainBusinessCategory = 0;

private:
    // One side of a journal line: debit amounts positive, credit negative.
    struct JournalSide {
        int32_t code, department;
        uint8_t category;
        int64_t amount;
    };

    int SumCorporateBalances(KanpuHojin& totals, const StDATAINFO& data, bool withTax);
    int SumCorporateJournal(KanpuHojin& totals, bool withTax);
    // Each side of the lines the refund statement reads (a side of a
    // category that is no taxable purchase, in the chosen months) handed to
    // `take`; 0 when the walk failed or `take` answered false.
    int WalkRefundJournal(bool withTax, const std::function<bool(const JournalSide&)>& take);
    int SumCorporateAssets(KanpuHojin& totals, const StDATAINFO& data);
    // An individual's balances: each department's own when the data set
    // has departments, then what is booked in none of them; else the whole
    // data set's once.
    int SumIndividualBalances(KanpuKojin& totals, const StDATAINFO& data, bool withTax, bool withDepartments);
    int SumIndividualAssets(KanpuKojin& totals, const StDATAINFO& data);
    // The assets the condition selects, each handed to `take`; 0 when the
    // walk failed.
    int WalkAssets(const std::array<StFINDINFO, 3>& condition,
                   const std::function<void(const StKOTEISHISANINFO&)>& take);
    // A fresh rule of the core attached to the selected data set.
    template <class Rule>
    Rule& Made(std::unique_ptr<Rule>& rule)
    {
        if (!rule) {
            rule = std::make_unique<Rule>();
            core::Attach(*rule);
        }
        return *rule;
    }

    std::unique_ptr<ClRuleShohizeiShinkoku> taxRule_;
    std::unique_ptr<ClRuleShiwake> journalRule_;
    std::unique_ptr<ClRuleGenkashokyaku> assetRule_;
    std::vector<StKAMOKUINFO> accounts_;
};

}  // namespace consumptiontax
