// The line tables of the statement import file: which statement line (by
// line code) each element of a statement takes, in the order the elements
// are written. The profit-and-loss and cost tables list one element per
// line; the balance-sheet tables an opening and a closing element per line,
// the name of a free line first, and the closing amount alone for the
// owner's accounts and the income line.
#pragma once

#include <cstdint>
#include <span>

namespace incometax::statement {

// One element of a profit-and-loss or cost statement: the line's amount,
// after an element "<name>_KAMOKU" with the line's own name when nameFlag
// is 1 (a free line).
struct StLINEMAPINFO {
    const char* name;
    int32_t code;
    int32_t nameFlag;
};

// One element of a balance sheet.
inline constexpr uint8_t kOpeningAmount = 0;
inline constexpr uint8_t kClosingAmount = 1;
inline constexpr uint8_t kAccountName = 3;
struct StLINEMAPKINDINFO {
    const char* name;
    uint8_t kind;
    int32_t code;
    int32_t flag;  // 1 on the account-name entries
};

std::span<const StLINEMAPINFO> LineMapAoIppanPL();
std::span<const StLINEMAPINFO> LineMapSiroIppanPL();
std::span<const StLINEMAPINFO> LineMapSeizoGenka();
std::span<const StLINEMAPINFO> LineMapAoFudousanPL();
std::span<const StLINEMAPINFO> LineMapSiroFudousanPL();
std::span<const StLINEMAPINFO> LineMapNougyouPL();
std::span<const StLINEMAPKINDINFO> LineMapIppanBS();
std::span<const StLINEMAPKINDINFO> LineMapFudousanBS();
std::span<const StLINEMAPKINDINFO> LineMapNougyouBS();

}  // namespace incometax::statement
