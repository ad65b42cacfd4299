// Texts for expectations: a UTF-8 literal as the plain bytes a description or
// transcript holds, and a Linux path in the Windows form the layer gives it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// The bytes of a u8 literal; narrow literals are compiled to Shift_JIS.
inline std::string U8(std::u8string_view text)
{
    return std::string(text.begin(), text.end());
}

// "/tmp/x/y" -> "Z:\tmp\x\y": drive Z: is the root. For ASCII paths.
inline std::string ZForm(const std::filesystem::path& linuxPath)
{
    std::string text = "Z:" + linuxPath.string();
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

}  // namespace testsupport
