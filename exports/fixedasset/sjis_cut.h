// Cutting Shift_JIS texts on character boundaries: the head or the tail of
// a text within a number of bytes, never half of a double-byte character.
// A character is a lead byte (0x81-0x9F, 0xE0-0xFC) with a trail byte
// (0x40-0x7E, 0x80-0xFC) after it; any other byte is one character alone.
// The text is walked from its start, so a trail byte is never taken for a
// character of its own.
#pragma once

#include <cstddef>
#include <string_view>

namespace fixedasset {

// The longest beginning of `text` of at most `maxBytes` whole characters.
std::string_view CutHead(std::string_view text, size_t maxBytes);
// The longest end of `text` of at most `maxBytes` that begins a character.
std::string_view CutTail(std::string_view text, size_t maxBytes);
// True when the byte at `index` is the trail byte of a double-byte character.
bool IsTrailByteAt(std::string_view text, size_t index);

}  // namespace fixedasset
