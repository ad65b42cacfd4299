// Cutting Shift_JIS texts on character boundaries: the head or the tail of
// a text within a number of bytes, never half of a double-byte character.
// Characters are those of the layer's walk (win32/sjis.h), which starts at
// the beginning of the text, so a trail byte is never taken for a character
// of its own.
#pragma once

#include <cstddef>
#include <string_view>

namespace fixedasset {

// The longest beginning of `text` of at most `maxBytes` whole characters.
std::string_view CutHead(std::string_view text, size_t maxBytes);
// The longest end of `text` of at most `maxBytes` that begins a character.
std::string_view CutTail(std::string_view text, size_t maxBytes);

}  // namespace fixedasset
