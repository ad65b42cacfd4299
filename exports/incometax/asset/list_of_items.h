// Members in: asset_walk.cpp (the walk and its filters), schedule_amounts.cpp
// (guarantee amount, rate amount, equal-depreciation base, amount texts),
// schedule_rows.cpp (the rows), row_texts.cpp (name, quantity, remarks).
//
// ClaListofItems: the collector of the asset schedule. It walks the fixed
// assets of the selected data set, keeps those that belong in the schedule of
// the chosen income-category kind, and turns them into the schedule's rows.
//
// Amounts: the texts of the amount fields are whole yen rounded half up ("0"
// for zero); a value whose text would not fit its field leaves the field
// empty, and so does a value the decimal type cannot compute (its int -1 is
// caught where the value is made, and a product whose units leave the 64-bit
// range counts as such): the row is written all the same.
// Rounding of the computed amounts (guarantee, rate amount) follows the data
// set's depreciation rounding setting: 0 half up, 1 up, 2 down.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <decimal/decimal.h>
#include <ledgerheart/asset_rule.h>
#include <ledgerheart/set_records.h>

#include "schedule_records.h"

class ClIndicator;

namespace incometax::asset {

class ClaListofItems {
public:
    ClaListofItems() = default;
    // A walk that was left releases its rule.
    virtual ~ClaListofItems();
    ClaListofItems(const ClaListofItems&) = delete;
    ClaListofItems& operator=(const ClaListofItems&) = delete;

    // The retained assets of the data set in `list` (emptied first): 1 when
    // the walk ended normally (the list may be empty), 0 when it failed or
    // was asked to stop (the list is then empty).
    int CollectAssets(AssetList& list, const StDATAINFO& dataSet, int16_t kind);
    // Whether an asset delivered by the walk belongs in the schedule.
    static bool IsRetained(const StKOTEISHISANINFO& asset, const StKOTEINENINFO& year,
                           const StDATAINFO& dataSet, int16_t kind);

    // One row per asset in list order, the small-amount assets merged into
    // one last row: 1, also for no assets; 0 (no rows) when a row cannot be
    // made or the books cannot be read (the fiscal period, the era table).
    int BuildAssetRows(const AssetList& assets, RowList& rows, const StDATAINFO& dataSet);

    // The computed figures of an asset (0 when it has none). The guarantee
    // and the equal-depreciation base throw the decimal type's -1 when they
    // cannot be computed; the rate amount answers false then.
    static void CalcGuaranteeAmount(const StKOTEISHISANINFO& asset, _CDecimal& out, int16_t roundingMode);
    static bool CalcRateAmount(const StKOTEISHISANINFO& asset, _CDecimal& out, int32_t periodStart,
                               int32_t periodEnd, int16_t roundingMode);
    static void CalcEqualDepreciationBase(const StKOTEISHISANINFO& asset, _CDecimal& out);

    // Whole yen (half up) into an amount field of 13 bytes; empty when the
    // text would not fit or the value cannot be formatted.
    static void AmountText(_CDecimal value, char (&field)[13]);
    static void CurrencyText(int64_t units, char (&field)[13]);

    // The field writers of a regular row.
    static void SetQuantity(const StKOTEISHISANINFO& asset, StSISANROW& row);
    static void SetAcquisitionAmount(const StKOTEISHISANINFO& asset, StSISANROW& row);
    static void SetExtraDepreciation(const StSISANDATA& record, StSISANROW& row);
    static void SetExpenseAmount(const StSISANDATA& record, StSISANROW& row);

    // Set by the run: the progress window, pulsed once per asset (may be null).
    ClIndicator* progress = nullptr;

private:
    // The fiscal period of the selected data set, read once per build.
    struct StPeriod {
        int32_t start = 0;
        int32_t end = 0;
    };
    const StPeriod& FiscalPeriod();
    // The era table, read once per build (empty when the read failed).
    const std::vector<StGENGOINFO>& Eras();
    // Guarantee and rate amount of a method 5 or 8 asset, each missing when
    // the decimal type cannot compute it.
    struct StDecliningFigures {
        std::optional<_CDecimal> guarantee;
        std::optional<_CDecimal> rateAmount;
        // The revised acquisition cost takes over (R < G).
        bool Revised() const;
    };
    StDecliningFigures DecliningFigures(const StKOTEISHISANINFO& asset, int16_t roundingMode);

    void FillRegularRow(const StSISANDATA& record, StSISANROW& row, int16_t roundingMode);
    static void SetDepreciationBase(const StKOTEISHISANINFO& asset, StSISANROW& row,
                                    const StDecliningFigures* figures);
    void SetRemarks(const StSISANDATA& record, StSISANROW& row, const StDecliningFigures* figures);
    void SetAcquisitionMonth(const StKOTEISHISANINFO& asset, StSISANROW& row, bool withMonth);

    ClRuleGenkashokyaku* rule_ = nullptr;
    std::optional<StPeriod> period_;
    std::optional<std::vector<StGENGOINFO>> eras_;
    // A read of the books failed while the rows were built.
    bool readFailed_ = false;
};

// a x b; throws -1 (as the decimal type does) for a product whose units
// leave the 64-bit range, which the division after it would not survive (it
// wraps there).
_CDecimal CheckedProduct(const _CDecimal& a, const _CDecimal& b);

// 1 when the byte at `index` is the first byte of a double-byte character,
// 2 when it is the second, 0 otherwise (the text walked from its start).
int MbcsBytePart(const char* text, int index);

}  // namespace incometax::asset
