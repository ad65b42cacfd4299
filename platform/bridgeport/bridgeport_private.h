// The two named mappings of the parallel link, as the connection sees them.
#pragma once

#include <filesystem>
#include <string>

#include <win32/types.h>

namespace bridgeport::detail {

// What the host mapping says about the management database.
struct HostDatabase {
    enum class Kind {
        None,      // no host mapping, or one holding no path: the data folder's database
        Path,      // the copy at `path`
        Unusable,  // a mapping that cannot be read or a path with no Linux form
    };
    Kind kind = Kind::None;
    std::filesystem::path path;
};

HostDatabase ReadHostDatabase(const std::string& mappingName);

// A new handle to the guest mapping (made, or the one another component
// holds); null on failure.
HANDLE HoldGuestMapping(const std::string& mappingName);

}  // namespace bridgeport::detail
