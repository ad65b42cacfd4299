// Results of the bookkeeping core's operations.
#pragma once

#include <cstdint>

namespace ledgerheart {

inline constexpr int32_t kOk = 0;
inline constexpr int32_t kEndOfData = 5000;     // nothing (more) to deliver, not found
inline constexpr int32_t kFailure = -1000;      // store error, I/O
inline constexpr int32_t kNotCreated = -1001;   // object not created
inline constexpr int32_t kBadArgument = -1003;  // null pointer, bad index, unknown kind or id
inline constexpr int32_t kNotReady = -1004;     // no data set, cursor not readied, walk not prepared

}  // namespace ledgerheart
