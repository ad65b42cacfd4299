// ClaListofItems: the collector of the statement export. It reads the
// saved breakdowns of the three income kinds, walks the statements of the
// chosen kind through the blue or the white statement rule into the
// statement line list, and fetches from the other kinds' statements the
// income before the blue-return deduction that the deduction blocks need.
//
// One instance lives for one run: built after the conditions dialog, given
// the stores of the application object (which keeps owning them), asked
// once to collect, then destroyed. It owns only its rule and save objects.
//
// Errors: CollectStatements answers 0 when any part of the collection
// failed (a saved read, a walk, the monthly figures, an income fetch, a
// stop asked for), and for a data set that is not a sole proprietor's
// blue or white books; what was read before stays in the stores. A
// statement the rule reports as empty is no failure.
#pragma once

#include <cstdint>
#include <memory>

#include <ledgerheart/save_classes.h>
#include <ledgerheart/set_records.h>
#include <ledgerheart/statement_rules.h>

#include "statement_stores.h"

class ClIndicator;

namespace incometax::statement {

class ClaListofItems {
public:
    ClaListofItems();
    virtual ~ClaListofItems();
    ClaListofItems(const ClaListofItems&) = delete;
    ClaListofItems& operator=(const ClaListofItems&) = delete;

    // 1 when everything of `kind` (1 to 4) was collected, else 0.
    int CollectStatements(const StDATAINFO* dataSet, int16_t kind);

    // Walkers: 1 when every walk ended normally, else 0.
    int CollectBlueGeneral(const StDATAINFO* dataSet);
    int CollectBlueRealEstate(const StDATAINFO* dataSet);
    int CollectBlueFarm(const StDATAINFO* dataSet);
    int CollectWhiteGeneral(const StDATAINFO* dataSet);
    int CollectWhiteRealEstate(const StDATAINFO* dataSet);
    // The income before the deduction of another kind (1 general, 2 real
    // estate, 3 farm) into its store: 1 when the walk ended normally.
    int TakeIncomeBeforeDeduction(int16_t otherKind);

    // The application object's stores, set before the collection.
    ClIndicator* progress = nullptr;
    StatementLineList* statementLines = nullptr;
    StAOSUMINFO_TSUKIBETSU* monthly = nullptr;
    StAOSIROSAVEINFO_IPPAN* general = nullptr;
    StAOSIROSAVEINFO_FUDOUSAN* realEstate = nullptr;
    StAOSIROSAVEINFO_NOUGYOU* farm = nullptr;
    StKOUJOMAEINFO* incomeBeforeDeduction = nullptr;

private:
    int ReadSavedData();
    int CollectBlue(int16_t sumType);
    int CollectWhite(int16_t sumType, int32_t familyRow);
    int CollectGeneralExtras(const StDATAINFO* dataSet);
    int CollectFarmExtras(const StDATAINFO* dataSet);
    bool PrepareBlueRule();
    bool ReadyBlueRule();

    std::unique_ptr<ClRuleAo> blueRule_;
    std::unique_ptr<ClRuleSiro> whiteRule_;
    std::unique_ptr<ClSaveAoSiro> save_;
    bool blueReady_ = false;
};

}  // namespace incometax::statement
