// Road A's DATA section: the item scheme filled from the totals of the
// chosen months, then the refund-statement groups.
#include <cstring>

#include <decimal/decimal.h>
#include <linkframework/core_objects.h>
#include <linkframework/record_text.h>

#include "control_krs35.h"
#include "item_scheme.h"

namespace consumptiontax {

namespace {

int64_t FieldAt(const void* record, uint16_t offset)
{
    int64_t value;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
    return value;
}

// What road A reads for one group: the rate records of its position and the
// business-type records beside them.
class SumReader {
public:
    SumReader(const ClControlKRS35& app, int position) : app_(app), position_(position), n_(app.rateCount) {}

    const StTAXREPORTRATEINFO& Rate(int block) const
    {
        return app_.rateRecords[static_cast<size_t>(block * n_ + position_)];
    }
    const StTAXREPORTBUSINESSTYPEINFO& Business(int category) const
    {
        return app_.businessRecords[static_cast<size_t>(6 * position_ + category - 1)];
    }

    // The whole yen of an item (before its rule is applied).
    int64_t Yen(const StDataItem& item) const
    {
        switch (item.sumSource) {
            case SumSource::RateField:
                return app_.RoundAmount(FieldAt(&Rate(item.block), item.field));
            case SumSource::BusinessField:
                return app_.RoundAmount(FieldAt(&Business(item.category), item.field));
            case SumSource::Remainder:
                return app_.RoundAmount(Remainder(item));
            case SumSource::KanbenTax:
                return Rounded(1, item.field) + Rounded(2, item.field);
            case SumSource::KanbenTotal:
                return Rounded(1, item.field) + Rounded(2, item.field) + Rounded(1, item.field + 8) +
                       Rounded(2, item.field + 8);
            case SumSource::None:
                break;
        }
        return 0;
    }

private:
    int64_t Rounded(int block, int offset) const
    {
        return app_.RoundAmount(FieldAt(&Rate(block), static_cast<uint16_t>(offset)));
    }
    // The rate's total less what its six business categories hold, exact
    // in 1/10000: each category counted once per amount word.
    int64_t Remainder(const StDataItem& item) const
    {
        _CDecimal categories;
        for (int c = 1; c <= 6; ++c) categories.AddAssignCurrency(CY(FieldAt(&Business(c), item.field)));
        return _CDecimal::CurrencyMinus(CY(FieldAt(&Rate(0), item.remainderField)), categories)
            .GetCurrency()
            .int64;
    }

    const ClControlKRS35& app_;
    int position_;
    int n_;
};

}  // namespace

int ClControlKRS35::WriteDataFromSum(ClXmlWriter& writer, const StDATAINFO& data,
                                     const StSHOHIZEIINFO& settings, int twentyPercent, int salesMethod,
                                     int purchaseMethod)
{
    if (!writer.StartElement("DATA", 1)) return 0;
    ClSetShohizei* taxSettings = core::TaxSettingsSet();
    if (taxSettings == nullptr) return 0;
    // The records hold five rate positions; other settings are refused
    // rather than read past the records.
    int n = taxSettings->GetTaxRateCount() & 0xFFFF;
    if (n != kRatePositions || rateCount != n || rateRecords.size() != static_cast<size_t>(3 * n) ||
        businessRecords.size() != static_cast<size_t>(6 * n))
        return 0;

    bool salesAccumulated = (salesMethod & 0xFF) == 1;
    // Simplified taxation and 2割特例 compute purchases as the sales are.
    bool purchasesAccumulated =
        filingCategory == 1 || twentyPercent != 0 ? salesAccumulated : (purchaseMethod & 0xFF) == 1;
    auto carries = [&](SumRule rule) {
        switch (rule) {
            case SumRule::Always:
                return true;
            case SumRule::SalesAccumulated:
                return salesAccumulated;
            case SumRule::SalesBack:
                return !salesAccumulated;
            case SumRule::PurchaseAccumulated:
                return purchasesAccumulated;
            case SumRule::PurchaseBack:
                return !purchasesAccumulated;
            case SumRule::Never:
                break;
        }
        return false;
    };

    for (const StDataGroup& group : DataItemScheme()) {
        if (!writer.StartElement(group.name.c_str(), 2)) return 0;
        SumReader reader(*this, group.position < 0 ? 0 : group.position);
        for (const StDataItem& item : group.items) {
            std::string text;
            if (carries(item.sumRule)) {
                int64_t yen = reader.Yen(item);
                if (yen != 0) text = YenText(yen);
            }
            if (!writer.Element(item.name.c_str(), text.c_str(), 3)) return 0;
        }
        if (!writer.EndElement(group.name.c_str(), 2)) return 0;
    }
    if (!WriteKanpuHFromSum(writer, data, settings)) return 0;
    if (!WriteKanpuKFromSum(writer, data, settings)) return 0;
    return writer.EndElement("DATA", 1) != 0 ? 1 : 0;
}

}  // namespace consumptiontax
