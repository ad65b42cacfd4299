// The consumption-tax settings of a data set.
#include "tax_settings.h"

#include <linkframework/core_objects.h>

namespace consumptiontax {

int ReadTaxSettings(StSHOHIZEIINFO* out, const uint8_t* dataId)
{
    ClSetShohizei* settings = core::TaxSettingsSet();
    if (settings == nullptr || out == nullptr) return 0;
    settings->AttachSetMgr(core::SetManager());
    settings->SetCurDataID(dataId);
    StSHOHIZEIINFO read{};
    if (settings->Get(&read) != 0) return 0;
    *out = read;
    return 1;
}

}  // namespace consumptiontax
