// The totals of road A by block, rate position and business category, and
// the checks on the journal of the chosen months before them.
#include "add_tax.h"

#include <linkframework/core_objects.h>
#include <noticedesk/msg_mgr.h>

#include "item_scheme.h"
#include "journal_queries.h"
#include "tax_amounts.h"

namespace consumptiontax {

namespace {

constexpr char kSource[] = "AddTax";

// Rate and reduced flag of each rate position.
constexpr int32_t kRates[kRatePositions] = {1000, 800, 800, 500, 300};
constexpr uint8_t kReduced[kRatePositions] = {0, 1, 0, 0, 0};

// The old rates among the bits of the core's rate mask: 3 %, 5 %, 8 %.
constexpr int32_t kOldRateBits = 0x7;

}  // namespace

ClAddTax::ClAddTax() : ClIndicator(kConsumptionTaxProgress) {}

ClAddTax::~ClAddTax() = default;

int ClAddTax::Aggregate(StTAXREPORTRATEINFO* rates, StTAXREPORTBUSINESSTYPEINFO* types,
                        int32_t substituteRate)
{
    ClSetShohizei* taxSettings = core::TaxSettingsSet();
    if (taxSettings == nullptr || rates == nullptr || types == nullptr) return 0;
    StSHOHIZEIINFO settings{};
    if (core::ReadSelectedTaxSettings(&settings) != 0) return 0;
    int n = taxSettings->GetTaxRateCount() & 0xFFFF;
    // The records hold five rate positions, no more and no fewer.
    if (n != kRatePositions) return 0;

    for (int block = 0; block < 3; ++block)
        for (int k = 0; k < kRatePositions; ++k) {
            rates[block * n + k].TaxRate = kRates[k];
            rates[block * n + k].KeigenFlag = kReduced[k];
        }
    for (int k = 0; k < n; ++k) {
        Pulse();
        for (int c = 1; c <= 6; ++c) {
            StTAXREPORTBUSINESSTYPEINFO& type = types[6 * k + c - 1];
            type.TaxRate = rates[k].TaxRate;
            type.KeigenFlag = rates[k].KeigenFlag;
            type.JigyoBunrui = static_cast<uint8_t>(c);
        }
    }
    ClRuleShohizeiShinkoku& rule = Made(taxRule_);
    rule.SetSubstTaxRate(substituteRate);
    // Totals the core could not make would be written as zeros.
    int32_t summed =
        rule.SumTax(filingCategory, condition, rates, types, 0, settings.SumTaxFlag, settings.SumTaxValue);
    if (summed != 0) return 0;
    for (int k = 0; k < n; ++k) rates[k].HikazeiUriageYuuka = MultiplyBy20(rates[k].HikazeiUriageYuuka);
    return 1;
}

int32_t ClAddTax::CountBusinessCategory(int32_t category, int32_t* result)
{
    auto rule = std::make_unique<ClRuleShiwake>();
    core::Attach(*rule);
    int32_t status = rule->CheckExistSwkByJigyoBunrui(condition, category, result);
    ClMsgMgr::SetLastError(status, kSource, __LINE__);
    return status;
}

int ClAddTax::CountUndeterminedImport()
{
    NestedCategoryQuery query = UndeterminedImportQuery(condition);
    auto rule = std::make_unique<ClRuleShiwake>();
    core::Attach(*rule);
    uint32_t count = 0;
    // A count that could not be made is no "none found": the run must not
    // go on as if the journal had been read.
    if (int32_t status = rule->GetSwkCount(query.chain(), nullptr, &count); status != 0) return status;
    return count != 0 ? 1 : 0;
}

int32_t ClAddTax::HasOldRates(int* flag)
{
    auto rule = std::make_unique<ClRuleShiwake>();
    core::Attach(*rule);
    int32_t mask = 0;
    int32_t status = rule->CheckExistSwkByZeiRate(condition, &mask, 3);
    ClMsgMgr::SetLastError(status, kSource, __LINE__);
    if (status == 0 && flag != nullptr) *flag = (mask & kOldRateBits) != 0 ? 1 : 0;
    return status;
}

}  // namespace consumptiontax
