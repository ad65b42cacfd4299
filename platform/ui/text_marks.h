// Texts in scripts and transcripts: quoted with "" for a quote inside, line
// breaks and tabs written as <LF>, <CR> and <TAB> so that every event stays
// on one line.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// <LF>, <CR> and <TAB> in a script's quoted text become the characters.
std::string ExpandMarks(std::string_view text);

// A CP932 text as a quoted UTF-8 transcript text.
std::string Quote(std::string_view cp932);

}  // namespace ui
