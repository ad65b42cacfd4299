// The BASIC section of the consumption-tax file: the company, the business
// year, corporation or individual, the filing category, old rates and
// 2割特例; road B takes the year, old rates and 2割特例 from the saved
// return.
#include <cstring>

#include <linkframework/report_frame.h>

#include "control_krs35.h"
#include "data_set_kind.h"

namespace consumptiontax {

int ClControlKRS35::WriteBasic(ClXmlWriter& writer, const StDATAINFO& data, int savedValuesRoad,
                               int twentyPercent)
{
    bool fromSaved = savedValuesRoad == 1;
    if (fromSaved && savedValues.size() < ledgerheart::kSaveTaxInfoSize) return 0;
    int32_t firstDay = data.fiscalFirstDay, lastDay = data.fiscalLastDay;
    bool oldRates = false, twenty = twentyPercent != 0;
    if (fromSaved) {
        const auto* saved = reinterpret_cast<const StSaveTaxInfo*>(savedValues.data());
        firstDay = saved->businessYearFrom;
        lastDay = saved->businessYearTo;
        oldRates = saved->oldRates != 0;
        twenty = saved->twentyPercentRule != 0;
    } else {
        oldRates = HasOldRateAmounts() == 1;
    }
    const char* organisation = IsCorporationKind(data.kind) ? "1" : IsIndividualKind(data.kind) ? "2" : "";

    if (!writer.StartElement("BASIC", 1)) return 0;
    if (!WriteBasicCompanyAndYear(writer, data.name, firstDay, lastDay, row_.companyNameLimit)) return 0;
    const struct {
        const char* name;
        const char* value;
    } children[] = {
        {"HOUJINKOJINKUBUN", organisation},
        {"KAZEIKUBUN", filingCategory == 2 ? "1" : "2"},
        {"KEIKASHOCHIKAZEISHISAN", oldRates ? "1" : "2"},
        {"NIWARITOKUREI", twenty ? "1" : "2"},
    };
    for (const auto& child : children)
        if (!writer.Element(child.name, child.value, 2)) return 0;
    return writer.EndElement("BASIC", 1) != 0 ? 1 : 0;
}

}  // namespace consumptiontax
