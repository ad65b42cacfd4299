// Whole files of the overview component (its data files and its settings
// file), read and written through the platform's file layer, which takes the
// system's path forms.
#pragma once

#include <string>

namespace statements::overview {

// True and the file's bytes; false when it is missing or cannot be read.
bool ReadWholeFile(const char* path, std::string& bytes);
// The bytes as the file at `path`, through a temporary file beside it and a
// rename: false, with the previous file whole, when that fails. A writable
// file that already holds the bytes is only flushed.
bool ReplaceWholeFile(const char* path, const std::string& bytes);

}  // namespace statements::overview
