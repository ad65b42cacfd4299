// The consumption-tax settings of a data set, read the one way every part
// of the export reads them.
#pragma once

#include <ledgerheart/set_records.h>

namespace consumptiontax {

// 1 and the settings of the data set with the 16-byte id `dataId`, read
// into a zero-filled record; 0 (`out` untouched) when there is no settings
// set or they cannot be read.
int ReadTaxSettings(StSHOHIZEIINFO* out, const uint8_t* dataId);

}  // namespace consumptiontax
