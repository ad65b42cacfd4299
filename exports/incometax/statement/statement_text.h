// The special-matters text of the statement file cut into lines, walked a
// Shift_JIS character at a time from the start of the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace incometax::statement {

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
