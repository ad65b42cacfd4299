// The progress dialog as the collection and the writers drive it; a run
// without a dialog (null) steps nothing.
#pragma once

#include <cstdint>

class ClIndicator;

namespace corptax {

void Pulse(ClIndicator* progress);
void StepProgress(ClIndicator* progress, int32_t from, int32_t to);

}  // namespace corptax
