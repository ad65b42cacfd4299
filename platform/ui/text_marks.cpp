// Quoting of texts in scripts and transcripts.
#include "text_marks.h"

#include <cstdio>

#include <win32/sjis.h>

namespace ui {

// Marks are expanded in one pass. `i` skips the rest of a recognised mark because the loop's `++i`
// adds the final one: for "<LF>", 4 characters, `i += 3`. Any other text, including the "<xNN>"
// marks that `Quote` writes, is copied unchanged.
std::string ExpandMarks(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        std::string_view rest = text.substr(i);
        if (rest.starts_with("<LF>")) {
            out += '\n';
            i += 3;
        } else if (rest.starts_with("<CR>")) {
            out += '\r';
            i += 3;
        } else if (rest.starts_with("<TAB>")) {
            out += '\t';
            i += 4;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The CP932 bytes are converted to UTF-8 first. Quotes are then doubled and newline, carriage
// return and tab become marks. Other bytes below 0x20 become "<xNN>" in two hex digits; all other
// bytes pass unchanged, including multibyte UTF-8. For example, a"b becomes "a""b".
std::string Quote(std::string_view cp932)
{
    std::string utf8 = layer::Cp932ToUtf8Lossy(cp932);
    std::string out = "\"";
    for (char c : utf8) {
        switch (c) {
            case '"':
                out += "\"\"";
                break;
            case '\n':
                out += "<LF>";
                break;
            case '\r':
                out += "<CR>";
                break;
            case '\t':
                out += "<TAB>";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char mark[8];
                    std::snprintf(mark, sizeof mark, "<x%02X>", static_cast<unsigned char>(c));
                    out += mark;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

}  // namespace ui
