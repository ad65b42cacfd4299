// The progress window as the collections and the writers drive it: a run
// without a window (null) steps nothing.
#pragma once

#include <cstdint>

class ClIndicator;

void Pulse(ClIndicator* progress);
void PulseStep(ClIndicator* progress);
// The range is taken in 32 bits and handed on in the window's 16.
void StepProgress(ClIndicator* progress, int32_t from, int32_t to);
