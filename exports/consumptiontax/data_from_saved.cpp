// Road B's DATA section: the item scheme filled from the saved return, then
// the refund-statement groups of the same record.
#include <cstring>

#include <decimal/decimal.h>

#include "control_krs35.h"
#include "item_scheme.h"
#include "tax_amounts.h"

namespace consumptiontax {

namespace {

// Byte offset of the filing method in the saved return; value 1 marks a general return.
constexpr size_t kFilingMethod = 3;

// An offset whose eight bytes would pass the buffer's end reads 0. For example, with 24,576 bytes,
// offset 24,570 needs bytes up to 24,578 and gives 0.
int64_t SavedAt(const std::vector<uint8_t>& saved, uint32_t offset)
{
    int64_t value = 0;
    if (offset + sizeof value <= saved.size()) std::memcpy(&value, saved.data() + offset, sizeof value);
    return value;
}

}  // namespace

int ClControlKRS35::WriteDataFromSaved(ClXmlWriter& writer, const StDATAINFO& data, int twentyPercent,
                                       int salesMethod, int purchaseMethod)
{
    // A short buffer refuses the whole section, just as a failed write would.
    if (savedValues.size() < ledgerheart::kSaveTaxInfoSize) return 0;
    bool standard = filingCategory == 2;
    bool generalReturn = savedValues[kFilingMethod] == 1;
    bool salesAccumulated = salesMethod == 1;
    // 2割特例 on a general return computes purchases as the sales are.
    int purchaseInEffect = twentyPercent != 0 && generalReturn ? salesMethod : purchaseMethod;
    bool purchasesAccumulated = purchaseInEffect == 1;
    // Maps an item's rule to whether it carries a value under the filing category, the return's
    // method and the methods in effect; Never gives false.
    auto holds = [&](SavedRule rule) {
        switch (rule) {
            case SavedRule::Std:
                return standard;
            case SavedRule::StdAcc:
                return standard && salesAccumulated;
            case SavedRule::StdBack:
                return standard && !salesAccumulated;
            case SavedRule::PurchaseAcc:
                return standard && purchasesAccumulated;
            case SavedRule::PurchaseBack:
                return standard && !purchasesAccumulated;
            case SavedRule::Non:
                return !standard;
            case SavedRule::NonAcc:
                return !standard && salesAccumulated;
            case SavedRule::NonBack:
                return !standard && !salesAccumulated;
            case SavedRule::StdGen:
                return standard && generalReturn;
            case SavedRule::NonSimpl:
                return !standard && !generalReturn;
            case SavedRule::Never:
                break;
        }
        return false;
    };
    // KanbenTax adds the second amount word (offset +8) of the saved and saved50 fields.
    // KanbenTotal adds all four words. Both add in decimal and return the currency's raw 64 bits.
    auto amount = [&](const StDataItem& item) -> int64_t {
        switch (item.savedSource) {
            case SavedSource::Field:
                return SavedAt(savedValues, item.saved);
            case SavedSource::FieldTimes20:
                return MultiplyBy20(SavedAt(savedValues, item.saved));
            case SavedSource::KanbenTax:
                return _CDecimal::Add(_CDecimal(CY(SavedAt(savedValues, item.saved + 8))),
                                      _CDecimal(CY(SavedAt(savedValues, item.saved50 + 8))))
                    .GetCurrency()
                    .int64;
            case SavedSource::KanbenTotal: {
                _CDecimal sum = _CDecimal::Add(_CDecimal(CY(SavedAt(savedValues, item.saved))),
                                               _CDecimal(CY(SavedAt(savedValues, item.saved + 8))));
                sum = _CDecimal::Add(sum, _CDecimal(CY(SavedAt(savedValues, item.saved50))));
                sum = _CDecimal::Add(sum, _CDecimal(CY(SavedAt(savedValues, item.saved50 + 8))));
                return sum.GetCurrency().int64;
            }
            case SavedSource::None:
                break;
        }
        return 0;
    };

    // DATA sits at depth 1, its groups at depth 2 and the items at depth 3.
    if (!writer.StartElement("DATA", 1)) return 0;
    for (const StDataGroup& group : DataItemScheme()) {
        if (!writer.StartElement(group.name.c_str(), 2)) return 0;
        for (const StDataItem& item : group.items) {
            bool carried = item.savedSource != SavedSource::None && holds(item.savedRule);
            // An item that does not carry is never computed: a saved amount
            // it would not show cannot stop the run.
            if (!WriteAmountItem(writer, item.name.c_str(), carried ? amount(item) : 0, carried ? 0 : 1))
                return 0;
        }
        // Each group is closed before the next opens; any failed write returns 0 at once, leaving
        // the section unclosed.
        if (!writer.EndElement(group.name.c_str(), 2)) return 0;
    }
    // The refund-statement groups follow the scheme's groups inside the same DATA element.
    if (!WriteKanpuHFromSaved(writer, data)) return 0;
    if (!WriteKanpuKFromSaved(writer, data)) return 0;
    // Returns 1 only when DATA's closing tag is written as well.
    return writer.EndElement("DATA", 1) != 0 ? 1 : 0;
}

}  // namespace consumptiontax
