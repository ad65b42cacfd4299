// COM initialisation of the calling thread, counted: the first call answers
// S_OK, each later one S_FALSE, and every call wants its CoUninitialize.
// Nothing else of COM is needed for it here.
#pragma once

#include <win32/hresult.h>
#include <win32/types.h>

HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();

namespace layer {
// How many CoInitialize calls are not yet matched (for tests).
int ComInitializations();
}  // namespace layer
