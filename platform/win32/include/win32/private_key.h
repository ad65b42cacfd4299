// Keys a program keeps for itself: random bytes made on first use and kept
// in a file of the settings folder that only the user can read (0600, in a
// folder 0700), so that data protected with them is of no use to anyone who
// finds it without the key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace layer {

// The key called `name` (1-100 ASCII letters, digits, "_" and "-"), `bytes`
// long, none of them 0: read from settings/keys/<name>.key, made there when
// missing (or of another length). nullopt (and a note on stderr) when the
// name is not plain or the file can neither be read nor made.
std::optional<std::string> PrivateKey(std::string_view name, size_t bytes);

}  // namespace layer
