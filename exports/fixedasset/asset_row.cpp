// One row of the asset CSV: an asset, or a breakdown of a lump-sum asset,
// from the records of the core's depreciation walk. Every amount comes from
// the records; the row selects, converts and formats, and logs what the
// filing program cannot take.
#include <charconv>

#include <decimal/decimal.h>
#include <ledgerheart/asset_records.h>
#include <linkframework/record_text.h>
#include <win32/crt.h>

#include "csv_edit.h"
#include "log_messages.h"
#include "sjis_cut.h"

namespace fixedasset {

namespace {

// Kinds 11 and 10 change which columns are filled. kHundredPercent is 100 in the currency's four
// decimal places. The lengths are the byte limits of the code, the name and each memo part.
constexpr int32_t kNonDepreciable = 11;
constexpr int32_t kEqualLimitRule = 10;
constexpr int64_t kHundredPercent = 100 * 10000;
constexpr size_t kCodeLength = 6;
constexpr size_t kNameLength = 32;
constexpr size_t kMemoPartLength = 20;

// Both declining-balance methods share one text; an unknown method gives an empty column.
const char* MethodText(int16_t method)
{
    switch (method) {
        case kMethodOldDeclining:
            return "旧定率法";
        case kMethodOldStraight:
            return "旧定額法";
        case kMethodEqual:
            return "均等法";
        case kMethodLumpSum:
            return "一括決算";
        case kMethodDeclining250:
        case kMethodDeclining200:
            return "定率法";
        case kMethodStraight:
            return "定額法";
        case kMethodSmallAmount:
            return "少額資産";
        default:
            return "";
    }
}

// The methods of the current system: no residual value, no limit.
bool IsCurrentMethod(int16_t method)
{
    // Columns 34, 36, 39, 40 and 41 stay empty for these methods.
    return method == kMethodDeclining250 || method == kMethodStraight || method == kMethodSmallAmount ||
           method == kMethodDeclining200;
}

const char* IncomeText(int16_t category)
{
    // Categories 2 and 3 have their own texts; any other value, 0 included, gives the unspecified
    // text.
    return category == 2 ? "不動産所得用" : category == 3 ? "農業所得用" : "未指定";
}

// The years' depreciation is entered (column 71) for an entered figure, and
// where the method does not belong to the date the asset came in.
bool DepreciationIsEntered(const StKOTEISHISANINFO& asset, const StKOTEINENINFO& year)
{
    int16_t method = asset.method;
    // A small-amount asset never counts, even with an entered figure. The comparisons are strict
    // where written so, and a current-method asset put in service exactly on the shared bound does
    // not count by its method alone.
    if (method == kMethodSmallAmount) return false;
    int32_t service = asset.inServiceDate, acquired = asset.acquisitionDate;
    return year.expensed != 0 ||
           ((method == kMethodDeclining250 || method == kMethodStraight || method == kMethodDeclining200) &&
            service < 20070401) ||
           ((method == kMethodOldDeclining || method == kMethodOldStraight) && service >= 20070401) ||
           (method == kMethodDeclining200 && acquired <= 20130331) ||
           (method == kMethodDeclining250 && acquired > 20130331);
}

// The text after as many "0" as it lacks of `width` bytes (a code column).
std::string ZeroPadded(std::string_view text, size_t width)
{
    // A longer text comes back whole, not cut: "12" at width 6 gives "000012", and "1234567" stays
    // as it is.
    std::string padded(width > text.size() ? width - text.size() : 0, '0');
    return padded.append(text);
}

// The kind code in two digits at least: "05", "-5", "123".
std::string_view KindText(int32_t kind, char (&text)[16])
{
    // Digits start one byte in, which leaves room to prepend a '0' when only one character came
    // out, so "-5" is not padded. The view points into the caller's buffer, which must outlive its
    // use.
    char* start = text + 1;
    char* end = std::to_chars(start, text + sizeof text, kind).ptr;
    if (end - start < 2) *--start = '0';
    return std::string_view(start, static_cast<size_t>(end - start));
}

}  // namespace

// The kind of asset for the depreciable-asset declaration (also the asset-kind
// file's column 8).
const char* DeclarationKindText(int32_t kind)
{
    switch (kind) {
        case 2:
            return "構築物";
        case 3:
            return "機械及び装置";
        case 5:
            return "工具器具及び備品";
        case 1:
        case 4:
            return "申告なし";
        default:
            // Kinds 1, 4 and 6 to 11 give the no-declaration text; 0, negatives and 12 upwards
            // give an empty column.
            return kind >= 6 && kind <= 11 ? "申告なし" : "";
    }
}

int ClCSVEdit::WriteAssetRow(const StKOTEISHISANINFO& asset, const StKOTEINENINFO& year,
                             const StKOTEITSUKIINFO&, const StIKKATSUINFO& breakdown,
                             const StDATAINFO& dataSet)
{
    files_[kAssetFile].Attach(&info_);
    info_.SetMode(kCommaLayout, kNoQuote);
    // Every column is empty until a value is put into it; columns 162 on
    // never get one.
    info_.Clear(kMaskEmpty);
    // A lump-sum asset writes a breakdown row instead. A breakdown refused for its number writes
    // no row at all, yet the call still returns 1. The monthly record is never read.
    if (asset.method == kMethodLumpSum) {
        if (!FillBreakdownRow(asset, breakdown)) return 1;
    } else {
        FillAssetRow(asset, year, dataSet);
    }
    info_.Write();
    return 1;
}

void ClCSVEdit::FillAssetCode(std::string_view code)
{
    std::string_view reduced = code;
    // A code over 6 bytes keeps its last 6 and the warning logs the full code: "1234567" becomes
    // "234567".
    if (code.size() > kCodeLength) {
        reduced = CutTail(code, kCodeLength);
        Log(kCodeLengthWarning, std::string(code).c_str());
    }
    std::string column = ZeroPadded(reduced, kCodeLength);
    // The duplicate check runs only after the character check passes; either way the column is
    // written.
    if (!CheckCharKind(3, column))
        Log(kCharacterError, column.c_str());
    else if (CheckDuplicateCode(column) != 0)
        Log(kDuplicateError, std::string(code).c_str());
    info_.SetText(0, column);
}

// Columns 5, 21, 30, 47, 56, 58, 74, 78 to 80 and 88 are among those left empty for a small-amount
// asset.
void ClCSVEdit::FillAssetRow(const StKOTEISHISANINFO& asset, const StKOTEINENINFO& year,
                             const StDATAINFO& dataSet)
{
    const int16_t method = asset.method;
    const int32_t kind = asset.kindCode;
    const bool small = method == kMethodSmallAmount;
    const bool current = IsCurrentMethod(method);
    FillAssetCode(FieldText(asset.assetCode));

    // A kind outside -99 to 99 is logged but still written whole.
    if (kind >= 100 || kind <= -100) Log(kKindWarning, kind);
    char kindText[16];
    info_.SetText(2, KindText(kind, kindText));
    // Kind 11 overrides whatever method text the asset has.
    info_.SetText(4, kind == kNonDepreciable ? "非償却資産" : MethodText(method));
    if (!small) info_.SetText(5, asset.capitalExpenditure[0] != '\0' ? "台帳＋申告書" : "");
    info_.SetText(9, IncomeText(asset.incomeCategory));

    std::string_view name = FieldText(asset.name);
    info_.SetText(10, CutHead(name, kNameLength));
    if (name.size() > kNameLength) Log(kNameWarning, std::string(name).c_str());
    info_.SetInteger(13, asset.acquisitionDate);
    // For kind 11, column 14 repeats the acquisition date.
    info_.SetInteger(14, kind == kNonDepreciable ? asset.acquisitionDate : asset.inServiceDate);
    SetQuantityAndUnit(FieldText(asset.quantity));
    if (asset.usefulLife != 0) info_.SetInteger(17, asset.usefulLife);
    // Thousandths: 250 is 0.250.
    if (asset.rate != 0 && method != kMethodEqual && !small) info_.SetCurrency(21, int64_t{asset.rate} * 10);
    if (method == kMethodDeclining250 && asset.acquisitionDate >= 20120401 &&
        asset.acquisitionDate <= 20130331)
        info_.SetText(22, "250%定率法");
    // Months of life for the equal method: 5 years gives "60".
    if (method == kMethodEqual) info_.SetText(26, std::to_string(asset.usefulLife * 12));
    PutAmount(28, asset.acquisitionCost);
    if (!small) PutAmount(30, asset.costReduction);
    if (asset.residualRate != 0 && !current) info_.SetInteger(34, asset.residualRate);
    if (!current) PutAmount(36, asset.residualValue);

    // A flag of 0 means a rate and 1 an amount; any other flag, or a zero limit, fills neither.
    // The rate is cut to whole units: 150000 gives 15.
    const bool limitIsRate = asset.limitIsAmount == 0 && asset.depreciationLimit != 0;
    const bool limitIsAmount = asset.limitIsAmount == 1 && asset.depreciationLimit != 0;
    if (limitIsRate && !current) info_.SetInteger(39, static_cast<int32_t>(asset.depreciationLimit / 10000));
    if (!current && (kind == kEqualLimitRule || limitIsAmount)) info_.SetText(40, "*");
    // Kind 10 puts the residual value in column 41 and takes precedence over an amount limit.
    if (!current && kind == kEqualLimitRule)
        PutAmount(41, asset.residualValue);
    else if (!current && limitIsAmount)
        PutAmount(41, asset.depreciationLimit);

    if (asset.monthsEntered == 1) {
        info_.SetText(44, "*");
        // A divisor of 0 has no months to give.
        if (asset.monthsDivisor != 0)
            info_.SetInteger(45, 12 / asset.monthsDivisor * asset.depreciationMonths);
    }
    if (asset.inheritance == 1) info_.SetText(46, "*");
    if (!small) {
        // Both fiscal bounds count as inside the year.
        bool inheritedInYear = asset.inheritance == 1 && dataSet.fiscalFirstDay <= asset.inServiceDate &&
                               asset.inServiceDate <= dataSet.fiscalLastDay;
        PutAmount(47, inheritedInYear ? asset.inheritedBookValue : asset.openingBookValue);
    }
    // Only the two declining-balance methods carry the revised cost.
    if (method == kMethodDeclining250 || method == kMethodDeclining200) {
        info_.SetText(52, "*");
        PutAmount(53, asset.revisedCost);
    }
    if (!small) PutAmount(56, asset.depreciationBase);
    FillYearsDepreciation(asset, year);
    if (!small) info_.SetInteger(74, 100);
    PutBusinessShare(asset);

    // Decrease kinds 4 and 5 both give a disposal date; only kind 4 gives a sale price.
    const bool disposed = asset.decreaseKind == 4 || asset.decreaseKind == 5;
    if (disposed) info_.SetInteger(77, asset.disposalDate);
    if (disposed && !small) info_.SetText(78, "除却日まで償却");
    if (!small && asset.decreaseKind == 4) info_.SetText(79, "売却");
    if (!small && asset.decreaseKind == 5) info_.SetText(79, "除却");
    if (asset.decreaseKind == 4 && !small) PutAmount(80, asset.disposalPrice);
    PutAmount(86, asset.closingBookValue);
    if (!small) PutAmount(88, asset.accumulatedDepreciation);
    PutCostShares(asset);
    PutAmount(91, asset.sgaAmount);
    PutAmount(94, asset.manufacturingAmount);
    info_.SetText(98, DeclarationKindText(kind));
    FillMemo(FieldText(asset.memo));
}

void ClCSVEdit::FillYearsDepreciation(const StKOTEISHISANINFO& asset, const StKOTEINENINFO& year)
{
    // The calculated figure is skipped for small-amount assets, but the increase and special
    // figures are not.
    if (year.calculated != 0 && asset.method != kMethodSmallAmount) {
        info_.SetText(57, "*");
        PutAmount(58, year.calculated);
    }
    if (year.increased != 0) {
        info_.SetText(61, "*");
        PutAmount(62, year.increased);
    }
    if (year.special != 0) {
        // A special figure fills four columns: 63, 67, 68 and 69.
        info_.SetText(63, "特別");
        info_.SetText(67, "*");
        PutAmount(68, year.special);
        info_.SetText(69, "償却");
    }
    // The total goes in even where only the entered figure made it count.
    if (DepreciationIsEntered(asset, year)) {
        info_.SetText(71, "*");
        info_.SetText(72, TotalDepreciationText(year));
    }
}

void ClCSVEdit::FillMemo(std::string_view memo)
{
    // A 45-byte memo puts up to 20 bytes in column 160 and up to 20 more in 161, and is logged,
    // with the rest lost. The second part starts where the first one ended.
    std::string_view first = CutHead(memo, kMemoPartLength);
    info_.SetText(160, first);
    info_.SetText(161,
                  memo.size() > kMemoPartLength ? CutHead(memo.substr(first.size()), kMemoPartLength) : "");
    if (memo.size() > 2 * kMemoPartLength) Log(kMemoWarning, std::string(memo).c_str());
}

bool ClCSVEdit::FillBreakdownRow(const StKOTEISHISANINFO& asset, const StIKKATSUINFO& breakdown)
{
    std::string_view code = FieldText(asset.assetCode);
    std::string_view number = FieldText(breakdown.number);
    // The code is reduced and padded to 6 bytes as in FillAssetCode, then the last two bytes of
    // the breakdown number, padded, make it 8: code "123" with number "7" gives "00012307".
    std::string column =
        ZeroPadded(code.size() > kCodeLength ? CutTail(code, kCodeLength) : code, kCodeLength);
    std::string suffix = ZeroPadded(CutTail(number, 2), 2);
    // "100" becomes "00": it cannot be told from no number at all.
    if (crt::atoi(suffix.c_str()) == 0) {
        Log(kBreakdownLimitWarning);
        ++limitWarnings_;
        return false;
    }
    column += suffix;
    std::string fullCode(code), fullNumber(number);
    // This is only a warning: the row is still written with the cut column.
    if (code.size() + number.size() > 8) Log(kCodeAndNumberWarning, fullCode.c_str(), fullNumber.c_str());
    if (!CheckCharKind(3, column)) {
        Log(kBreakdownCharacterError, column.c_str());
    } else {
        // Results 1 and 2 are logged with different messages; any other result logs nothing.
        int duplicate = CheckDuplicateCode(column);
        if (duplicate == 1)
            Log(kBreakdownDuplicateError, fullCode.c_str(), fullNumber.c_str(), column.c_str());
        if (duplicate == 2) Log(kBreakdownAgainstAssetError, column.c_str(), fullCode.c_str());
    }
    info_.SetText(0, column);
    info_.SetText(4, MethodText(kMethodLumpSum));
    std::string_view name = FieldText(breakdown.name);
    info_.SetText(10, CutHead(name, kNameLength));
    if (name.size() > kNameLength) Log(kBreakdownNameWarning, std::string(name).c_str());
    info_.SetInteger(13, breakdown.acquisitionDate);
    info_.SetInteger(14, asset.inServiceDate);
    // Hundredths: 150 becomes 1.5 before it is turned into a currency value.
    double quantity = breakdown.quantity / 100.0;
    info_.SetCurrency(15, _CDecimal(quantity).GetCurrency().int64);
    // A quantity of a million or more is written anyway and only logged.
    if (quantity >= 1'000'000) Log(kQuantityWarning, quantity);
    PutAmount(28, breakdown.cost);
    PutBusinessShare(asset);
    PutCostShares(asset);
    return true;
}

void ClCSVEdit::PutAmount(int32_t column, int64_t units)
{
    // Amounts go in as text formatted by FormatAmount, not as currency values.
    info_.SetText(column, FormatAmount(units));
}

// Multiplying by 100 turns hundredths into the currency's ten-thousandths; column 76 carries 100
// as the base.
void ClCSVEdit::PutBusinessShare(const StKOTEISHISANINFO& asset)
{
    // 1/100 %: 8050 is 80.50.
    info_.SetCurrency(75, int64_t{asset.businessShare} * 100);
    info_.SetCurrency(76, kHundredPercent);
}

void ClCSVEdit::PutCostShares(const StKOTEISHISANINFO& asset)
{
    // sgaShare is in whole percent: 70 gives 70 in column 89 and 30 in column 92, each out of 100
    // in columns 90 and 93.
    info_.SetCurrency(89, int64_t{asset.sgaShare} * 10000);
    info_.SetCurrency(90, kHundredPercent);
    info_.SetCurrency(92, (100 - int64_t{asset.sgaShare}) * 10000);
    info_.SetCurrency(93, kHundredPercent);
}

}  // namespace fixedasset
