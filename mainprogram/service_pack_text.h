// The service pack that Support.inf in the support folder names, for the
// version line of the trace. Apart from the application object, so that its
// fuzz target builds without the rest of the program.
#pragma once

#include <cstddef>

// Writes "サービスパック " and the text between the two markers of the file's
// first 65535 bytes, cut to `size` bytes; "" without both markers in order.
void ReadServicePackText(char* text, size_t size);
