// The overview's settings file, written through the platform's file layer,
// which takes the system's path forms. Its files are read with
// ReadWholeFile (linkframework/staging.h).
#pragma once

#include <string>

namespace statements::overview {

// The bytes as the file at `path`, through a temporary file beside it and a
// rename: false, with the previous file whole, when that fails. A writable
// file that already holds the bytes is only flushed.
bool ReplaceWholeFile(const char* path, const std::string& bytes);

}  // namespace statements::overview
