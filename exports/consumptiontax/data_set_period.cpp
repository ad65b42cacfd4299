// The fiscal calendar of the selected data set.
#include "data_set_period.h"

#include <linkframework/core_objects.h>

namespace consumptiontax {

std::unique_ptr<ClLgrPeriod> SelectedPeriod()
{
    ClSetData* dataSets = core::DataSetList();
    ClLgrPeriod* period = nullptr;
    if (dataSets == nullptr || dataSets->GetLgrPeriod(&period) != 0) {
        delete period;
        return nullptr;
    }
    return std::unique_ptr<ClLgrPeriod>(period);
}

bool DaysOfMonth(int16_t month, int32_t* first, int32_t* last)
{
    std::unique_ptr<ClLgrPeriod> period = SelectedPeriod();
    return period != nullptr && period->GetPeriodByAMonth(month, first, last) == 0;
}

}  // namespace consumptiontax
