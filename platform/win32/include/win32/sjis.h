// Shift_JIS (code page 932) text: lead bytes, character walks, and the
// conversions to and from UTF-8 that happen only at the layer's edges.
//
// Rules: a lead byte is 0x81-0x9F or 0xE0-0xFC; a trail byte is 0x40-0x7E
// or 0x80-0xFC, so it may be 0x5C, the backslash, or 0x7C, the bar. A
// double-byte character is a lead byte with a trail byte after it. A lead
// byte followed by any other byte, or ending the text, is a character of one
// byte by itself: a stray lead byte never hides the quote, separator or NUL
// behind it, and the byte after it starts the next character. Every other
// byte (ASCII, 0x80, 0xA0, the half-width katakana 0xA1-0xDF, 0xFD-0xFF) is a
// character of one byte. A byte is a lead byte only at a character start, so
// every routine walks from the start of the text.
#pragma once

#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <win32/types.h>

// Range test only; callers walk from the start of the text.
BOOL IsDBCSLeadByte(BYTE b);

namespace layer {

// The lead-byte range test (0x81-0x9F, 0xE0-0xFC) in one compare, inline
// for the loops that walk every byte of a text: XOR 0x20 moves the two
// ranges next to each other (0xA1-0xBF, 0xC0-0xDC).
constexpr bool IsSjisLead(unsigned char b)
{
    return static_cast<unsigned char>((b ^ 0x20) - 0xA1) < 0x3C;
}

// Bytes of the character that starts at `pos`: 2 for a lead byte with its
// trail, else 1 (a lead byte without a trail after it included); 0 at the end.
size_t SjisCharLength(std::string_view text, size_t pos);

// True when `pos` is the start of a character (not a trail byte).
bool SjisIsCharStart(std::string_view text, size_t pos);

// Range test for the second byte of a double-byte character.
bool SjisIsTrailByte(unsigned char b);

// True when `lead` and `trail` form a character that code page 932 assigns
// (JIS X 0208, the NEC and IBM extension rows, the user-defined rows); false
// for an unassigned code and for bytes outside the lead and trail ranges.
bool Cp932PairIsChar(unsigned char lead, unsigned char trail);

// The same answer for every pair at once, indexed by lead << 8 | trail, for
// loops that judge every character of a text.
const std::bitset<0x10000>& Cp932AssignedPairs();

// The longest prefix of `text` of at most `maxBytes` bytes that does not end
// inside a double-byte character. A lead byte without its trail is a
// character of its own and is kept like any other when it fits.
size_t SjisCutLength(std::string_view text, size_t maxBytes);

// CP932 -> UTF-8; nullopt when a byte sequence has no Unicode character
// (file-name edges refuse such names).
std::optional<std::string> Cp932ToUtf8(std::string_view text);

// CP932 -> UTF-8 for display edges (console, logs, transcripts): invalid
// sequences become U+FFFD.
std::string Cp932ToUtf8Lossy(std::string_view text);

// UTF-8 -> CP932; nullopt when a character has no CP932 form.
std::optional<std::string> Utf8ToCp932(std::string_view text);

}  // namespace layer
