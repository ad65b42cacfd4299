// Paths for expectations: the Windows form of an ASCII Linux path under Z:,
// and UTF-8 names written as u8 literals.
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

// A u8 literal as the bytes of a name on disk.
inline std::string Utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

}  // namespace testhelper
