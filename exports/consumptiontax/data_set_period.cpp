// The fiscal calendar of the selected data set.
#include "data_set_period.h"

#include <ledgerheart/result_codes.h>
#include <linkframework/core_objects.h>

namespace consumptiontax {

std::unique_ptr<ClLgrPeriod> SelectedPeriod(int32_t* status)
{
    ClSetData* dataSets = core::DataSetList();
    ClLgrPeriod* period = nullptr;
    int32_t got = dataSets != nullptr ? dataSets->GetLgrPeriod(&period) : ledgerheart::kNotReady;
    // A success code with no period is turned into kNotReady, so a null return always comes with a
    // nonzero status.
    if (got == 0 && period == nullptr) got = ledgerheart::kNotReady;
    if (status != nullptr) *status = got;
    if (got != 0) {
        // Nothing owns the period yet, so one the core left behind on failure is deleted here.
        delete period;
        return nullptr;
    }
    return std::unique_ptr<ClLgrPeriod>(period);
}

int32_t DaysOfMonth(int16_t month, int32_t* first, int32_t* last)
{
    int32_t status = 0;
    std::unique_ptr<ClLgrPeriod> period = SelectedPeriod(&status);
    // The period lives only for this call; without one, the status from SelectedPeriod is
    // returned.
    return period != nullptr ? period->GetPeriodByAMonth(month, first, last) : status;
}

}  // namespace consumptiontax
