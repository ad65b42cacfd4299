// The Windows form of an ASCII Linux path under Z:, for expectations.
#pragma once

#include <filesystem>
#include <string>

namespace testhelper {

// "Z:" followed by the path with every "/" written "\".
inline std::string ZForm(const std::filesystem::path& linuxPath)
{
    std::string text = "Z:" + linuxPath.string();
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

}  // namespace testhelper
