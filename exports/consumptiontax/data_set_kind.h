// What the consumption-tax export reads of a data set's kind.
#pragma once

#include <cstdint>

namespace consumptiontax {

// The data-set kind (StDATAINFO 344): 0 and 1 corporations, 3 and 4
// individuals (blue and white returns); any other kind is neither.
inline bool IsCorporationKind(uint8_t kind)
{
    return kind == 0 || kind == 1;
}
inline bool IsIndividualKind(uint8_t kind)
{
    return kind == 3 || kind == 4;
}

}  // namespace consumptiontax
