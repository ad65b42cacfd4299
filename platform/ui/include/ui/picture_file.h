// The file of a picture a control shows (WindowState::image), for both
// hosts: the scripted host reports its size, the Qt host paints it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ui {

// A bare name (a bitmap of the program's resources, "Version.bmp") is the
// file of that name beside the program; anything else is a Windows path.
// nullopt for an empty image or a path that maps to no file name.
std::optional<std::filesystem::path> PictureFile(const std::string& image);

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a BMP file's header gives; nullopt when the file cannot be read
// or is no BMP (the control then shows no picture).
std::optional<PictureSize> ReadBmpSize(const std::filesystem::path& file);

}  // namespace ui
