// Making the cloud data-bank component, and its place in the class registry.
#pragma once

#include <cloudkeep/kivo_data_bank.h>

namespace layer {

// A new component, asked for interface `iid` (one reference, held by the
// caller): S_OK, E_NOINTERFACE for an interface it lacks.
HRESULT CreateKivoDataBank(REFIID iid, void** object);

// Registers the component's class (CoCreateInstance of CLSID_KivoDataBank).
// A program linking this library has it registered before main, as an
// installed component is.
void InstallKivoDataBank();

}  // namespace layer
