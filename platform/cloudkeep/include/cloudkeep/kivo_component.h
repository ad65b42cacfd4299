// Making the cloud data-bank component, and its place in the class registry.
#pragma once

#include <cloudkeep/kivo_data_bank.h>

namespace layer {

// A new component, asked for interface `iid` (one reference, held by the
// caller): S_OK, E_NOINTERFACE for an interface it lacks.
HRESULT CreateKivoDataBank(REFIID iid, void** object);

// Registers the component's class (CoCreateInstance of CLSID_KivoDataBank),
// as an installation does; the main program calls it at start-up.
// Idempotent.
void InstallKivoDataBank();

}  // namespace layer
