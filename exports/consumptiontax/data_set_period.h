// The fiscal calendar of the selected data set, as the run, the dialog and
// the refund-statement totals read it.
#pragma once

#include <cstdint>
#include <memory>

#include <ledgerheart/lgr_period.h>

namespace consumptiontax {

// The period object of the data-set list; null when there is none, with
// the core's code in `status` when given.
std::unique_ptr<ClLgrPeriod> SelectedPeriod(int32_t* status = nullptr);

// The first and last day of an accounting month of the selected data set's
// year: 0, else the core's code when they cannot be had.
int32_t DaysOfMonth(int16_t month, int32_t* first, int32_t* last);

}  // namespace consumptiontax
