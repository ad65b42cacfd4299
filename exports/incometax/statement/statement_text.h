// Texts of the statement file: Shift_JIS walked a character at a time from
// the start of the text (a lead byte counts with its trail only when a
// trail byte follows it), and the special-matters text cut into lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace incometax::statement {

// Bytes of the character at `pos` of `text`: 2 for a lead byte with a
// trail byte after it, else 1.
size_t CharLengthAt(std::string_view text, size_t pos);
// The longest prefix of at most `maxBytes` bytes that ends on a character
// boundary.
size_t CutLength(std::string_view text, size_t maxBytes);

// What becomes of the lines beyond a list's count: left out unnoticed
// (real estate), or left out with the list's overflow noted (general and
// farm, whose run then warns).
enum class ExtraLines { Dropped, Flagged };

struct StSpecialMatterLines {
    std::vector<std::string> lines;  // at most the count
    bool overflow = false;           // Flagged only: a line beyond the count existed
};

// Cuts a special-matters text (up to its NUL, at most 960 bytes) into
// lines at CR LF and at `width` bytes, never inside a character. A line of
// exactly `width` bytes before a CR LF is one line; a text ending in CR LF
// has an empty last line; an empty text one empty line. CR or LF alone
// stay in their line.
StSpecialMatterLines SplitSpecialMatters(const char* text, size_t width, size_t count, ExtraLines extra);

}  // namespace incometax::statement
