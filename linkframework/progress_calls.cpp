// Progress steps handed to the window.
#include <linkframework/progress_calls.h>

#include <linkframework/indicator.h>

// Each of these forwards to the indicator and does nothing when progress is null.
void Pulse(ClIndicator* progress)
{
    if (progress != nullptr) progress->Pulse();
}

void PulseStep(ClIndicator* progress)
{
    if (progress != nullptr) progress->PulseStep();
}

void StepProgress(ClIndicator* progress, int32_t from, int32_t to)
{
    // Both bounds are cut to int16_t before they reach the indicator.
    if (progress != nullptr) progress->StepProgress(static_cast<int16_t>(from), static_cast<int16_t>(to));
}
