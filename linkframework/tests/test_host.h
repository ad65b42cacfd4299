// The transcript of the scripted dialog host a test installs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <ui/scripted_host.h>

#include "test_files.h"

namespace linktest {

// The transcript lines that contain `part` (UTF-8), in order.
inline std::vector<std::string> LinesWith(const ui::ScriptedHost& host, std::u8string_view part)
{
    std::vector<std::string> found;
    for (const auto& line : host.Lines())
        if (line.find(U8(part)) != std::string::npos) found.push_back(line);
    return found;
}

}  // namespace linktest
