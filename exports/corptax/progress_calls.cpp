// Progress steps handed to the dialog.
#include "progress_calls.h"

#include <linkframework/indicator.h>

namespace corptax {

void Pulse(ClIndicator* progress)
{
    if (progress != nullptr) progress->Pulse();
}

void StepProgress(ClIndicator* progress, int32_t from, int32_t to)
{
    if (progress != nullptr) progress->StepProgress(static_cast<int16_t>(from), static_cast<int16_t>(to));
}

}  // namespace corptax
