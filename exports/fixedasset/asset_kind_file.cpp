// The asset-kind file syurui.SSC: comment and section lines in the manner of
// an INI file, then one line of 16 columns per asset kind.
#include <linkframework/record_text.h>
#include <win32/clock.h>

#include "csv_edit.h"
#include "sjis_cut.h"

namespace fixedasset {

namespace {

// Kind codes that change a row: 9 takes the deferred-asset texts and no residual, 10 puts 10 in
// column 7, and 11 empties the method columns and zeroes the shares. kFullShare is 100 in the
// currency's four decimal places.
constexpr int32_t kDeferred = 9;
constexpr int32_t kEqualLimitRuleCode = 10;
constexpr int32_t kNonDepreciableCode = 11;
constexpr int64_t kFullShare = 100 * 10000;
constexpr size_t kKindNameLength = 12;

// Methods 1 and 3 give the declining-balance text, 2 the straight-line text, 4 the lump-sum text,
// and any other method the declining-balance text. Kind 9 replaces the first three with the
// equal-amount text but keeps 4's.
const char* KindMethodText(int32_t kind, int16_t method)
{
    switch (method) {
        case 1:
        case 3:
            return kind == kDeferred ? "均等償却" : "定率法";
        case 2:
            return kind == kDeferred ? "均等償却" : "定額法";
        case 4:
            return "一括決算";
        default:
            return "定率法";
    }
}

}  // namespace

// Fills the header attached to the kind file, so these lines come before every kind row. The
// client line and the HoujinKojinKubun line are written empty for data-set kinds other than 0, 1,
// 3 and 4. The date's month and day carry no leading zero.
int ClCSVEdit::WriteAssetKindHeader(const StDATAINFO& dataSet)
{
    files_[kKindFile].Attach(&header_);
    header_.SetMode(kCommaLayout, kNoQuote);
    const std::string rule = ";" + std::string(93, '/');
    const bool corporation = dataSet.kind == 0 || dataSet.kind == 1;
    const bool individual = dataSet.kind == 3 || dataSet.kind == 4;
    SYSTEMTIME today{};
    GetLocalTime(&today);

    HeaderLine(rule);
    HeaderLine(";減価償却 資産種類ファイル");
    HeaderLine(corporation  ? ";顧問先\t\t：[0004 法人関与先]"
               : individual ? ";顧問先\t\t：[0004 個人関与先]"
                            : "");
    HeaderLine(";日付\t\t：" + std::to_string(today.wYear) + "/" + std::to_string(today.wMonth) + "/" +
               std::to_string(today.wDay));
    HeaderLine(";備考\t\t：");
    HeaderLine(";");
    HeaderLine(rule);
    HeaderLine("");
    HeaderLine("[Commonlnf]");
    HeaderLine("SisanSyuruiCDKetasuu=2");
    HeaderLine(corporation ? "HoujinKojinKubun=1" : individual ? "HoujinKojinKubun=2" : "");
    HeaderLine("Version=25. 0. 0. 0(FILEVERSION=1.1)");
    HeaderLine("");
    HeaderLine("[Datalnf]");
    HeaderLine("SisanSyurui=1");
    HeaderLine("");
    HeaderLine("[SisanSyurui]");
    return 1;
}

int ClCSVEdit::WriteAssetKindRow(const StSHISANKUBUNINFO& kind)
{
    files_[kKindFile].Attach(&ssc_);
    ssc_.SetMode(kCommaLayout, kNoQuote);
    ssc_.Clear(kMaskValue);
    const int32_t code = kind.kindCode;
    const bool nonDepreciable = code == kNonDepreciableCode;
    char codeText[16];
    // At least two digits: 5 becomes "05", and 123 stays "123".
    sprintf_s(codeText, "%02d", code);
    ssc_.SetText(0, codeText);
    ssc_.SetText(1, CutHead(FieldText(kind.name), kKindNameLength));
    ssc_.SetText(2, code == kDeferred ? "繰延資産" : "有形固定資産");
    ssc_.SetText(3, nonDepreciable ? "非償却資産" : "償却資産");
    ssc_.SetText(4, nonDepreciable ? "" : KindMethodText(code, kind.method));
    ssc_.SetText(5, nonDepreciable ? "" : "除却日まで償却");
    const bool noResidual = code == kDeferred || nonDepreciable;
    // A ratio of 0 becomes 10 and any other ratio stays as it is; kinds 9 and 11 get 0 whatever
    // the ratio.
    ssc_.SetInteger(6, noResidual ? 0 : kind.residualRatio == 0 ? 10 : kind.residualRatio);
    ssc_.SetInteger(7, code == kEqualLimitRuleCode ? 10 : noResidual ? 0 : 5);
    ssc_.SetText(8, DeclarationKindText(code));
    // Columns 10, 11, 12 and 14 get 100 and columns 9 and 13 get 0; kind 11 gets 0 in all six.
    const int64_t share = nonDepreciable ? 0 : kFullShare;
    ssc_.SetCurrency(9, 0);
    ssc_.SetCurrency(10, share);
    ssc_.SetCurrency(11, share);
    ssc_.SetCurrency(12, share);
    ssc_.SetCurrency(13, 0);
    ssc_.SetCurrency(14, share);
    ssc_.SetText(15, "該当しない");
    ssc_.Write();
    return 1;
}

}  // namespace fixedasset
