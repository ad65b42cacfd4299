// The special-matters lines.
#include "statement_text.h"

#include <win32/sjis.h>

#include "saved_layouts.h"

namespace incometax::statement {

StSpecialMatterLines SplitSpecialMatters(const char* text, size_t width, size_t count, ExtraLines extra)
{
    StSpecialMatterLines result;
    // The walk ends at the NUL, or where 960 bytes were looked at.
    size_t length = 0;
    while (length < kSpecialMattersLimit && text[length] != '\0') ++length;
    std::string_view all(text, length);

    size_t start = 0;
    while (true) {
        size_t end = start;
        bool atLineBreak = false;
        while (end < all.size()) {
            if (all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n') {
                atLineBreak = true;
                break;
            }
            size_t next = end + layer::SjisCharLength(all, end);
            if (next - start > width) break;
            end = next;
        }
        // A width too small for one character still moves the walk on.
        if (end == start && !atLineBreak && end < all.size()) end += layer::SjisCharLength(all, end);
        if (extra == ExtraLines::Flagged && result.lines.size() == count) {
            result.overflow = true;
            return result;
        }
        result.lines.emplace_back(all.substr(start, end - start));
        if (end >= all.size()) return result;
        if (extra == ExtraLines::Dropped && result.lines.size() == count) return result;
        start = atLineBreak ? end + 2 : end;
    }
}

}  // namespace incometax::statement
