// The rows of the schedule: one per asset with the figures the filing
// program expects in each column, and one last row that merges the
// small-amount assets.
#include <new>
#include <optional>

#include <datahelpers/cmn_proc_hpr.h>
#include <linkframework/progress_calls.h>

#include "list_of_items.h"
#include "row_format.h"

namespace incometax::asset {

namespace {

// Assets of the 250 % method acquired in these days keep the transitional measure.
constexpr int32_t kTransitionFirst = 20120401;
constexpr int32_t kTransitionLast = 20121231;
// One yen in 1/10000.
constexpr int64_t kOneYen = 10000;

bool IsDeclining(int16_t method)
{
    return method == kMethodDeclining250 || method == kMethodDeclining200;
}

const char* MethodCode(int16_t method)
{
    switch (method) {
        case kMethodOldDeclining:
        case kMethodDeclining250:
        case kMethodDeclining200:
            return "1";
        case kMethodOldStraight:
        case kMethodStraight:
            return "2";
        case kMethodEqual:
            return "4";
        case kMethodLumpSum:
            return "3";
        default:
            return "6";
    }
}

template <size_t N>
void SetText(char (&field)[N], const char* text)
{
    TextField(field, text);
}

void StartSmallAmountRow(StSISANROW& row)
{
    SetText(row.SISANMEI, "少額減価償却資産");
    SetText(row.SYOUKYAKUHOUHOU, "6");
    SetText(row.SYOUKYAKUMEI, "少額");
    SetText(row.TEKIYOU_JYOUDAN, "措法28の2");
    SetText(row.TEKIYOU_GEDAN, "(明細は別途保管)");
}

}  // namespace

bool ClaListofItems::StDecliningFigures::Revised() const
{
    return guarantee && rateAmount && _CDecimal::IsLess(*rateAmount, *guarantee);
}

const ClaListofItems::StPeriod& ClaListofItems::FiscalPeriod()
{
    if (!period_) {
        StPeriod period;
        ClCmnProcHpr helper(0);
        // A period that cannot be read fails the build; the row at hand is
        // finished with no period and thrown away.
        if (helper.GetFiscalPeriod(&period.start, &period.end) != 0) readFailed_ = true;
        period_ = period;
    }
    return *period_;
}

const std::vector<StGENGOINFO>& ClaListofItems::Eras()
{
    if (!eras_) {
        // Read once for all the rows: a look at the table per asset would
        // cost each its own read of the books.
        std::vector<StGENGOINFO> eras;
        ClCmnProcHpr helper(0);
        if (helper.LoadEras(&eras) != 0) readFailed_ = true;
        eras_ = std::move(eras);
    }
    return *eras_;
}

ClaListofItems::StDecliningFigures ClaListofItems::DecliningFigures(const StKOTEISHISANINFO& asset,
                                                                    int16_t roundingMode)
{
    StDecliningFigures figures;
    try {
        _CDecimal guarantee;
        CalcGuaranteeAmount(asset, guarantee, roundingMode);
        figures.guarantee = guarantee;
    } catch (int) {
        // Beyond the decimal type's range: no guarantee amount.
    }
    _CDecimal rateAmount;
    const StPeriod& period = FiscalPeriod();
    if (CalcRateAmount(asset, rateAmount, period.start, period.end, roundingMode))
        figures.rateAmount = rateAmount;
    return figures;
}

int ClaListofItems::BuildAssetRows(const AssetList& assets, RowList& rows, const StDATAINFO& dataSet)
{
    ClearRowList(rows);
    period_.reset();
    eras_.reset();
    readFailed_ = false;
    auto roundingMode = static_cast<int16_t>(dataSet.depreciationRounding);
    // Room for a row per asset and the small-amount row: no allocation per row.
    try {
        rows.reserve(assets.size() + 1);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    std::optional<StSISANROW> smallRow;
    // The running sum of the small-amount assets, kept as a value so that a
    // sum too long for its field does not start again from nothing. A share
    // that cannot be computed leaves the sum unknown: no amount rather than
    // a total that misses an asset.
    _CDecimal smallSum;
    bool smallSumKnown = true;
    auto fail = [&] {
        ClearRowList(rows);
        return 0;
    };
    for (const StSISANDATA& record : assets) {
        Pulse(progress);
        const StKOTEISHISANINFO& asset = record.asset;
        if (asset.method == kMethodSmallAmount) {
            if (!smallRow) {
                smallRow.emplace();
                StartSmallAmountRow(*smallRow);
            }
            SetAcquisitionMonth(asset, *smallRow, false);
            if (readFailed_) return fail();
            try {
                _CDecimal share = _CDecimal::Divide(
                    CheckedProduct(_CDecimal(CY(asset.acquisitionCost)), _CDecimal(asset.businessShare, 0)),
                    _CDecimal(10000, 0));
                share.Round(1, 1);
                smallSum = _CDecimal::Add(smallSum, share);
            } catch (int) {
                smallSumKnown = false;
            }
            continue;
        }
        FillRegularRow(record, rows.emplace_back(), roundingMode);
        if (readFailed_) return fail();
    }
    if (smallRow) {
        if (smallSumKnown) {
            AmountText(smallSum, smallRow->SYUTOKUKINGAKU);
            AmountText(smallSum, smallRow->HITUYOUKEIHISANNYUUGAKU);
        }
        rows.push_back(*smallRow);
    }
    return 1;
}

void ClaListofItems::FillRegularRow(const StSISANDATA& record, StSISANROW& row, int16_t roundingMode)
{
    const StKOTEISHISANINFO& asset = record.asset;
    bool equal = asset.equalDepreciation != 0;
    std::optional<StDecliningFigures> figures;
    if (IsDeclining(asset.method)) figures = DecliningFigures(asset, roundingMode);

    SetAssetName(asset, row);
    SetQuantity(asset, row);
    SetAcquisitionMonth(asset, row, true);
    SetAcquisitionAmount(asset, row);
    if (figures && figures->guarantee) AmountText(*figures->guarantee, row.SYOUKYAKUHOSYOUGAKU);
    CurrencyText(asset.openingBookValue, row.KISYUTYOUBOKAKAKU);
    SetDepreciationBase(asset, row, figures ? &*figures : nullptr);
    SetText(row.SYOUKYAKUHOUHOU, MethodCode(asset.method));
    if (asset.method == kMethodDeclining250 && asset.acquisitionDate >= kTransitionFirst &&
        asset.acquisitionDate <= kTransitionLast)
        SetText(row.KEIKASOTI, "1");
    if (!equal) NumberField(row.TAIYOUNENSU, asset.usefulLife);
    if (asset.method == kMethodLumpSum)
        SetText(row.SYOUKYAKURITU, "1/3");
    else if (!equal)
        FormatField(row.SYOUKYAKURITU, "%.3f", _CDecimal(asset.rate / 1000.0).GetDouble());
    if (figures && figures->Revised()) CurrencyText(asset.revisedCost, row.KAITEISYUTOKUKAGAKU);
    NumberField(row.SYOUKYAKUKIKAN, asset.depreciationMonths);
    if (figures && figures->rateAmount) AmountText(*figures->rateAmount, row.CHOUSEIMAESYOUKYAKUGAKU);
    CurrencyText(YearAmount(record, kYearCalculated), row.FUTUUSYOUKYAKUHI);
    SetExtraDepreciation(record, row);
    FormatField(row.JIGYOUSENYUWARIAI, "%.1f",
                _CDecimal::Divide(_CDecimal(asset.businessShare, 0), _CDecimal(100, 0)).GetDouble());
    SetExpenseAmount(record, row);
    CurrencyText(asset.closingBookValue, row.MISYOUKYAKUZANDAKA);
    SetRemarks(record, row, figures ? &*figures : nullptr);
}

void ClaListofItems::SetDepreciationBase(const StKOTEISHISANINFO& asset, StSISANROW& row,
                                         const StDecliningFigures* figures)
{
    if (asset.equalDepreciation != 0) {
        try {
            _CDecimal base;
            CalcEqualDepreciationBase(asset, base);
            AmountText(base, row.SYOUKYAKUKISOKINGAKU);
        } catch (int) {
            row.SYOUKYAKUKISOKINGAKU[0] = '\0';
        }
        return;
    }
    CurrencyText(figures && figures->Revised() ? asset.revisedCost : asset.depreciationBase,
                 row.SYOUKYAKUKISOKINGAKU);
}

void ClaListofItems::SetExtraDepreciation(const StSISANDATA& record, StSISANROW& row)
{
    try {
        AmountText(_CDecimal::Add(_CDecimal(CY(YearAmount(record, kYearIncreased))),
                                  _CDecimal(CY(YearAmount(record, kYearSpecial)))),
                   row.WARIMASISYOUKYAKUHI);
    } catch (int) {
        // A sum of 10^14 yen or more: the field stays empty.
        row.WARIMASISYOUKYAKUHI[0] = '\0';
    }
}

void ClaListofItems::SetExpenseAmount(const StSISANDATA& record, StSISANROW& row)
{
    CurrencyText(YearAmount(record, kYearExpensed), row.HITUYOUKEIHISANNYUUGAKU);
}

void ClaListofItems::SetRemarks(const StSISANDATA& record, StSISANROW& row, const StDecliningFigures* figures)
{
    const StKOTEISHISANINFO& asset = record.asset;
    if (SetEnteredRemark(asset, row)) return;
    // Without a remark, a line says why the figures are as they are; each
    // step that applies replaces the line of the one before.
    const char* line = nullptr;
    int64_t value = asset.openingBookValue;
    if (asset.inheritance != 0) {
        line = "相続により取得";
        // Taken over within this year: the book value is the inherited one.
        const StPeriod& period = FiscalPeriod();
        if (asset.inServiceDate >= period.start && asset.inServiceDate <= period.end)
            value = asset.inheritedBookValue;
    }
    if (asset.equalDepreciation != 0 && value > kOneYen) line = "均等償却";
    if (figures != nullptr && value > kOneYen && figures->Revised() &&
        YearAmount(record, kYearCalculated) > 0)
        line = "改定償却";
    if (line != nullptr) SetText(row.TEKIYOU_JYOUDAN, line);
}

}  // namespace incometax::asset
