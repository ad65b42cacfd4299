// The layout record of a picture: what the program put in the window the
// picture shows (captions, controls, their texts, states, places, colours
// and pictures), read from the layer, not from the pixels, so that it is
// the same on every machine whatever fonts the host draws with. The
// committed docs/screens/layout.txt holds the records of all pictures; a
// test fails when the build draws other ones.
#pragma once

#include <string>
#include <vector>

#include <win32/window_host.h>

namespace pictures {

// The record of the picture `name` of `window`: a heading line, the
// window's line, then every window inside it, one indented line each (with
// the lines the transcript writes below a control: list rows, pictures).
std::vector<std::string> LayoutRecord(const std::string& name, HWND window);

// The file of the records in a folder of pictures.
inline constexpr char kLayoutFile[] = "layout.txt";

}  // namespace pictures
