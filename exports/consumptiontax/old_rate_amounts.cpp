// Whether the totals hold amounts at old rates (anything but 10 % and the
// reduced 8 %): BASIC's KEIKASHOCHIKAZEISHISAN.
#include <cstring>

#include "control_krs35.h"
#include "item_scheme.h"

namespace consumptiontax {

namespace {

// The amount fields a rate record's check reads: from the taxable sales to
// the recovered bad debts.
constexpr size_t kFirstAmount = 13, kAmountFields = 55;
// Of a business-type record: the six amounts from 8.
constexpr size_t kFirstBusinessAmount = 8, kBusinessFields = 6;

bool AnyAmount(const void* record, size_t first, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        int64_t value;
        std::memcpy(&value, static_cast<const char*>(record) + first + 8 * i, sizeof value);
        if (value != 0) return true;
    }
    return false;
}

}  // namespace

int ClControlKRS35::HasOldRateAmounts() const
{
    if (rateCount <= 0) return 0;
    for (const StTAXREPORTRATEINFO& record : rateRecords) {
        if (record.TaxRate == 1000 || (record.TaxRate == 800 && record.KeigenFlag == 1)) continue;
        if (AnyAmount(&record, kFirstAmount, kAmountFields)) return 1;
    }
    // Business-type records of rate positions 2 to 4 (8 %, 5 %, 3 %).
    for (size_t i = 12; i < businessRecords.size(); ++i)
        if (AnyAmount(&businessRecords[i], kFirstBusinessAmount, kBusinessFields)) return 1;
    return 0;
}

}  // namespace consumptiontax
