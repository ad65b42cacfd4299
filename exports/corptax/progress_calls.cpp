// Progress steps handed to the dialog.
#include "progress_calls.h"

namespace corptax {

void Pulse(ClIndicator*) {}

void StepProgress(ClIndicator*, int32_t, int32_t) {}

}  // namespace corptax
