// The application type that the main program treats apart from the others
// (the running environment's type, decided at start-up by the program's
// file name).
#pragma once

#include <cstdint>

// The clinic edition (ledgoraclinic25): the only type that may run as a
// copy, with an upgrade record, definition files and service-login
// defaults of its own, and the clinic mode.
inline constexpr int32_t kAppTypeClinic = 5;
