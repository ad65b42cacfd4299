// Replacing every occurrence of a text in a Shift_JIS buffer.
#pragma once

#include <cstddef>

// Replaces every occurrence of `find` in `buffer` by `replacement`, left to
// right, never inside a replacement already made; the search never matches
// from the second byte of a double-byte character. The result is cut to
// `size` - 1 bytes on a character boundary. Nothing changes for a null
// argument, a size of 0 or an empty text to find (which would otherwise
// match everywhere).
void ReplaceAll(const char* find, const char* replacement, char* buffer, size_t size);
