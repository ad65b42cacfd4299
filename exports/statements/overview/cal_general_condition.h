// ClCalGeneralCondition: the aggregation of statementoverviewbridge. It walks
// the account sums of the chosen months, computes each row's balance T at the
// end of the period on the row's normal side, adds it into the main amount of
// every item the row's account is assigned to (subtracted when the item is
// reckoned on the other side) and its monthly movements into the months of
// monthly items, and then sets the items assigned a derived-value key
// (URIAGEDAKA ... FUSAI from section totals, SOREIGAI and SONOTAFUSAI as the
// assets and liabilities totals less items 18-24 and 26-29).
//
// Columns of a row: 0 brought forward, 1-12 the months, 13 year-end, 14
// mid-year. The period runs from the start index to the end index, with the
// year-end column when the condition takes it (in a monthly item it counts in
// the end index's month) and the mid-year column (then months 7-12 never
// counted) when the data set keeps it and the end index is 6; the
// brought-forward column counts unless the data set was introduced after the
// end index.
//
// Errors: Calculate answers 0 when the account set cannot be walked, the walk
// of the sums cannot start or a row cannot be read, or a stop was asked for;
// the items keep what they received. An amount reaching 10^14 yen throws the
// decimal type's int -1.
#pragma once

#include <cstdint>

#include <ledgerheart/find_records.h>
#include <ledgerheart/set_records.h>
#include <linkframework/core_objects.h>

#include "overview_records.h"

class ClIndicator;

namespace statements::overview {

// The bucket (0-20) of an account nature, -1 for none.
int GetKmkCategoryIndex(uint32_t nature);
// Whether a code text (35 bytes) is one of the derived-value keys, which
// feed an item from section totals instead of naming an account.
bool IsDerivedKey(const char* codeText);

class ClCalGeneralCondition {
public:
    ClCalGeneralCondition();
    virtual ~ClCalGeneralCondition();
    ClCalGeneralCondition(const ClCalGeneralCondition&) = delete;
    ClCalGeneralCondition& operator=(const ClCalGeneralCondition&) = delete;

    // 1 completed, 0 stopped (see Errors). `taxIncluded` 1 takes the
    // tax-included columns.
    int32_t Calculate(int32_t taxIncluded, const StFINDINFO* condition, const StDATAINFO* dataSet);
    // Sets the main amount of the first item `number`, looking no further
    // than the first monthly item.
    void SetItemAmount(int16_t number, int64_t amount);

    // Set by the run before Calculate.
    ClIndicator* progress = nullptr;
    const AssignList* assignments = nullptr;
    ItemList* items = nullptr;
    int32_t newFormat = 0;

private:
    struct Derived;
    int32_t LowestCodes(int16_t (&lowest)[21]);
    // Every account-sum row into the items and the derived values: kOk, or
    // the failure that ended the walk.
    int32_t SumRows(int32_t taxIncluded, const StFINDINFO* condition, const StDATAINFO& dataSet,
                    const int16_t (&lowest)[21], Derived& derived, const core::StAccountSumSteps& steps);
    void SetDerivedValues(const Derived& derived);
};

}  // namespace statements::overview
