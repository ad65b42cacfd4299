// Where a control's picture lies and how large it is.
#include <ui/picture_file.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include <win32/error.h>
#include <win32/module.h>
#include <win32/path_map.h>

namespace ui {
namespace {

int32_t LittleEndian32(const unsigned char* bytes)
{
    return static_cast<int32_t>(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                                uint32_t(bytes[3]) << 24);
}

}  // namespace

std::optional<std::filesystem::path> PictureFile(const std::string& image)
{
    if (image.empty()) return std::nullopt;
    if (image.find_first_of("\\/:") == std::string::npos) return layer::ModuleFolder() / image;
    // A host looking at a picture must not change the program's last error.
    const DWORD lastError = ::GetLastError();
    auto path = layer::ToLinuxPath(image);
    ::SetLastError(lastError);
    return path;
}

std::optional<PictureSize> ReadBmpSize(const std::filesystem::path& file)
{
    // The file header (14 bytes) and the start of the information header:
    // its length, then width and height as signed 32-bit numbers (a negative
    // height is a top-down bitmap).
    unsigned char header[26] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    if (header[0] != 'B' || header[1] != 'M' || LittleEndian32(header + 14) < 40) return std::nullopt;
    const int32_t width = LittleEndian32(header + 18);
    const int32_t height = LittleEndian32(header + 22);
    if (width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
    return PictureSize{width, std::abs(height)};
}

}  // namespace ui
