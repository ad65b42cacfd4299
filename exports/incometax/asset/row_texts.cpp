// The texts of a row taken from the asset's own fields: the name, the
// quantity and its unit, the era and month of the acquisition, and the
// remark on two lines.
#include <cstring>
#include <string>
#include <string_view>

#include <datahelpers/cmn_proc_hpr.h>
#include <linkframework/record_text.h>
#include <win32/crt.h>
#include <win32/sjis.h>

#include "list_of_items.h"
#include "row_format.h"

namespace incometax::asset {

namespace {

constexpr size_t kNameBytes = 32;
constexpr size_t kUnitBytes = 4;
constexpr size_t kRemarkFirstLine = 20;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Copies `text` into a zero-filled field that keeps its terminator.
template <size_t N>
void CopyText(char (&field)[N], std::string_view text)
{
    size_t length = text.size() < N ? text.size() : N - 1;
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

}  // namespace

int MbcsBytePart(const char* text, int index)
{
    if (text == nullptr || index < 0) return 0;
    std::string_view view(text);
    size_t at = static_cast<size_t>(index);
    if (at >= view.size()) return 0;
    for (size_t pos = 0; pos <= at;) {
        size_t length = layer::SjisCharLength(view, pos);
        // A lead byte counts as a first byte also where its trail is missing.
        if (pos == at) return length == 2 || IsDBCSLeadByte(static_cast<BYTE>(view[pos])) ? 1 : 0;
        if (length == 2 && pos + 1 == at) return 2;
        pos += length;
    }
    return 0;
}

void ClaListofItems::SetAcquisitionAmount(const StKOTEISHISANINFO& asset, StSISANROW& row)
{
    CurrencyText(asset.acquisitionCost, row.SYUTOKUKINGAKU);
}

void SetAssetName(const StKOTEISHISANINFO& asset, StSISANROW& row)
{
    std::string name(FieldText(asset.name));
    size_t length = name.size();
    // A double-byte character across the 32nd byte is left out whole.
    if (length >= kNameBytes)
        length = MbcsBytePart(name.c_str(), kNameBytes - 1) == 1 ? kNameBytes - 1 : kNameBytes;
    CopyText(row.SISANMEI, std::string_view(name).substr(0, length));
}

void ClaListofItems::SetQuantity(const StKOTEISHISANINFO& asset, StSISANROW& row)
{
    // The quantity fills its nine bytes without a terminator when it is
    // long: it is read to the field's end, never into the remark after it.
    std::string text(FieldText(asset.quantity));
    size_t length = text.size();
    size_t unit = 0;
    while (unit < kUnitBytes && unit < length && !IsDigit(text[length - 1 - unit])) ++unit;
    if (unit > 0 && MbcsBytePart(text.c_str(), static_cast<int>(length - unit)) == 2) --unit;
    CopyText(row.SUURYOTANI, std::string_view(text).substr(length - unit));

    std::string number;
    for (char c : std::string_view(text).substr(0, length - unit))
        if (c != ',' && c != ' ') number += c;
    if (length == unit) {
        CopyText(row.SUURYO, "0.00");
        return;
    }
    try {
        _CDecimal quantity(crt::strtod(number.c_str(), nullptr));
        quantity.Round(0, 3);
        FormatField(row.SUURYO, "%.2f", quantity.GetDouble());
    } catch (int) {
        // 1e14 or more is beyond the decimal type: no quantity is written.
        row.SUURYO[0] = '\0';
    }
}

void ClaListofItems::SetAcquisitionMonth(const StKOTEISHISANINFO& asset, StSISANROW& row, bool withMonth)
{
    int32_t date = asset.inheritance != 0 ? asset.inServiceDate : asset.acquisitionDate;
    int32_t eraYear = 0;
    // A date outside the era table gives year 00; a failed read of the
    // table has failed the build already.
    if (ClCmnProcHpr::GetEraName(Eras(), date, row.SYUTOKUNENGETU_GENGO, &eraYear) != 0) eraYear = 0;
    NumberField(row.SYUTOKUNENGETU_NEN, eraYear, 2);
    if (withMonth) NumberField(row.SYUTOKUNENGETU_TUKI, date / 100 % 100, 2);
}

bool SetEnteredRemark(const StKOTEISHISANINFO& asset, StSISANROW& row)
{
    std::string remark(FieldText(asset.memo));
    if (remark.empty()) return false;
    if (remark.size() < kRemarkFirstLine) {
        CopyText(row.TEKIYOU_JYOUDAN, remark);
        return true;
    }
    size_t first =
        MbcsBytePart(remark.c_str(), kRemarkFirstLine - 1) == 1 ? kRemarkFirstLine - 1 : kRemarkFirstLine;
    CopyText(row.TEKIYOU_JYOUDAN, std::string_view(remark).substr(0, first));
    // The second line holds 21 bytes; a longer rest is cut on a character.
    std::string rest = remark.substr(first);
    rest.resize(layer::SjisCutLength(rest, sizeof row.TEKIYOU_GEDAN - 1));
    CopyText(row.TEKIYOU_GEDAN, rest);
    return true;
}

}  // namespace incometax::asset
