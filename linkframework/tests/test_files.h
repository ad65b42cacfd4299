// Folders of a test in the Windows form the system's code sees.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <testsupport/text.h>
#include <win32/path_map.h>

namespace linktest {

inline std::string WinPath(const std::filesystem::path& path)
{
    auto windows = layer::ToWindowsPath(path);
    EXPECT_TRUE(windows.has_value()) << path;
    return windows.value_or(std::string());
}

// The Windows form of a folder, with its final backslash.
inline std::string WinFolder(const std::filesystem::path& path)
{
    return WinPath(path) + "\\";
}

using testsupport::U8;

}  // namespace linktest
