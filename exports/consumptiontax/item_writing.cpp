// One amount item of the consumption-tax file: whole yen by the data set's
// rounding mode, empty when 0.
#include <linkframework/record_text.h>

#include "control_krs35.h"
#include "tax_amounts.h"

namespace consumptiontax {

int64_t ClControlKRS35::RoundAmount(int64_t amount) const
{
    return consumptiontax::RoundAmount(amount, roundingMode);
}

int ClControlKRS35::WriteAmountItem(ClXmlWriter& writer, const char* name, int64_t amount, int empty) const
{
    std::string text;
    if (empty == 0) {
        int64_t yen = RoundAmount(amount);
        if (yen != 0) text = YenText(yen);
    }
    return writer.Element(name, text.c_str(), 3) != 0 ? 1 : 0;
}

}  // namespace consumptiontax
