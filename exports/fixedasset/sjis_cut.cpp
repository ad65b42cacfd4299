// Character boundaries of Shift_JIS texts.
#include "sjis_cut.h"

#include <win32/sjis.h>

namespace fixedasset {

std::string_view CutHead(std::string_view text, size_t maxBytes)
{
    return text.substr(0, layer::SjisCutLength(text, maxBytes));
}

std::string_view CutTail(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes) return text;
    // Walks whole characters from the start to the first boundary at or past from: "12アイ123" with
    // 6 gives from 3 and boundaries 0, 1, 2, 4, so the result is "イ123".
    size_t from = text.size() - maxBytes;
    size_t at = 0;
    while (at < from) at += layer::SjisCharLength(text, at);
    return text.substr(at);
}

}  // namespace fixedasset
