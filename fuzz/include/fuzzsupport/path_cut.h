// The check of a path a component takes from the text behind a settings
// line's last field: a beginning of that text, within `limit` bytes, cut on a
// character boundary and as long as fits.
#pragma once

#include <string>

#include <fuzzsupport/fuzz_support.h>
#include <win32/sjis.h>

namespace fuzzsupport {

// `loneLeadLeftOut`: the copy leaves out a lead byte that ends the text
// without its trail.
inline void CheckPathCut(const std::string& path, const std::string& rest, size_t limit,
                         bool loneLeadLeftOut = false)
{
    Check(path.size() <= limit && rest.compare(0, path.size(), path) == 0,
          "the path is a beginning of the text behind the fields, within its limit");
    Check(layer::SjisIsCharStart(rest, path.size()), "the path is cut on a character boundary");
    const bool loneLead =
        loneLeadLeftOut && path.size() + 1 == rest.size() && IsDBCSLeadByte(static_cast<BYTE>(rest.back()));
    Check(path.size() == rest.size() || loneLead ||
              path.size() + layer::SjisCharLength(rest, path.size()) > limit,
          "the path is as long as fits");
}

}  // namespace fuzzsupport
