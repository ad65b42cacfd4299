// The steps of the online update that the start-up check and the update
// command share.
#pragma once

#include <cstdint>
#include <string>

// The symbol the update library is asked with: "LgrQvl" and the version's
// first two characters for application type 5 in clinic mode 1, else the
// version symbol.
std::string OnlineUpdateSymbol();
// The warning that the updater could not be started, with the code the
// start left (no owner, set to the foreground).
void ShowUpdateStartFailure(int32_t result);
