// The consumption-tax settings of a data set.
#include "tax_settings.h"

#include <ledgerheart/result_codes.h>
#include <linkframework/core_objects.h>

namespace consumptiontax {

int32_t ReadTaxSettings(StSHOHIZEIINFO* out, const uint8_t* dataId)
{
    // Arguments are checked before the shared settings set is touched.
    if (out == nullptr) return ledgerheart::kBadArgument;
    ClSetShohizei* settings = core::TaxSettingsSet();
    if (settings == nullptr) return ledgerheart::kNotReady;
    // The shared set is pointed at this data id on every call, so the read is of this data set
    // whatever an earlier caller chose.
    settings->AttachSetMgr(core::SetManager());
    settings->SetCurDataID(dataId);
    StSHOHIZEIINFO read{};
    if (int32_t status = settings->Get(&read); status != 0) return status;
    *out = read;
    return 0;
}

}  // namespace consumptiontax
