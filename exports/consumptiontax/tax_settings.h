// The consumption-tax settings of a data set, read the one way every part
// of the export reads them.
#pragma once

#include <cstdint>

#include <ledgerheart/set_records.h>

namespace consumptiontax {

// 0 and the settings of the data set with the 16-byte id `dataId`, read
// into a zero-filled record; else the core's code (`out` untouched): -1004
// when there is no settings set, the code of the read when the books cannot
// be read. A failed read is never taken for settings of zeros, which would
// read as an exempt business.
int32_t ReadTaxSettings(StSHOHIZEIINFO* out, const uint8_t* dataId);

}  // namespace consumptiontax
